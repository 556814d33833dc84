/*
 * Drives what happens around a wave as a chain of methods: each step either starts a video or
 * cutscene that calls the next method when it ends, or calls that method at once when there is
 * nothing to play. currentModifier and postEndWaveCallback carry the state between steps, so they
 * are set before the first one runs. The wave's end starts from a report of the end conditions,
 * which launches a routine on the run manager that makes the generator end the wave. listenSerial_
 * tells one wave's listening from the next, so a routine left from an earlier wave cannot end a
 * later one. The remaining methods check the authored content and compute durations, ramps and
 * titles.
 */
#include "game/runs/GeneratorRules.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/actors/Entity.h"
#include "game/actors/HealthManager.h"
#include "game/base/Toolbox.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraShake.h"
#include "game/runs/GameRun.h"
#include "game/runs/RunManager.h"
#include "game/runs/SpawnManager.h"
#include "game/story/CutsceneManager.h"
#include "game/story/CutscenesDirector.h"
#include "game/story/VideoManager.h"

namespace morvex {

void GeneratorRules::Describe(engine::TypeBuilder<GeneratorRules>& t) {
    t.Field("id", &GeneratorRules::id);
    t.Field("notes", &GeneratorRules::notes);
    t.Field("group", &GeneratorRules::group);
    t.Field("levelName", &GeneratorRules::levelName);
    t.Field("totalWaves", &GeneratorRules::totalWaves);
    t.Field("waveDuration", &GeneratorRules::waveDuration);
    t.Field("manualGeneration", &GeneratorRules::manualGeneration);
    t.Field("infinite", &GeneratorRules::infinite);
    t.Field("loop", &GeneratorRules::loop);
    t.Field("autoPlayMusic", &GeneratorRules::autoPlayMusic);
    t.Field("title", &GeneratorRules::title);
    t.Field("subtitle", &GeneratorRules::subtitle);
    t.Field("successTitle", &GeneratorRules::successTitle);
    t.Field("successSubtitle", &GeneratorRules::successSubtitle);
    t.Field("titleNumber", &GeneratorRules::titleNumber);
    t.Field("waveStartCameraPosition", &GeneratorRules::waveStartCameraPosition);
    t.Field("maxDifficulty", &GeneratorRules::maxDifficulty);
    t.Field("dynamicFilling", &GeneratorRules::dynamicFilling);
    t.Field("maxMobsAtAnyTime", &GeneratorRules::maxMobsAtAnyTime);
    t.Field("minMobsAtAnyTime", &GeneratorRules::minMobsAtAnyTime);
    t.Field("minTimescale", &GeneratorRules::minTimescale);
    t.Field("maxTimescale", &GeneratorRules::maxTimescale);
    t.Field("minFiller", &GeneratorRules::minFiller);
    t.Field("maxFiller", &GeneratorRules::maxFiller);
    t.Field("timer", &GeneratorRules::timer);
    t.Field("resetTimerAtWaveStart", &GeneratorRules::resetTimerAtWaveStart);
    t.Field("postPhaseZurazCutscene", &GeneratorRules::postPhaseZurazCutscene);
    t.Field("travelAtPhaseEnd", &GeneratorRules::travelAtPhaseEnd);
    t.Field("displayPhaseTitleAtStart", &GeneratorRules::displayPhaseTitleAtStart);
    t.Field("mobs", &GeneratorRules::mobs);
    t.Field("waves", &GeneratorRules::waves);
    t.Field("modifiers", &GeneratorRules::modifiers);
    t.Field("segments", &GeneratorRules::segments);
    t.Field("wavesEndConditions", &GeneratorRules::wavesEndConditions);
    t.ContentCheck(&GeneratorRules::CheckContent);
}

void GeneratorRules::CheckContent(const engine::ContentErrorSink& error) const {
    if (id == 0) error("id", "rules have an authored id");
    wavesEndConditions.CheckContent(error, "wavesEndConditions");
    if (totalWaves < 1) error("totalWaves", "a phase has at least one wave");
    if (waveDuration < 1 || static_cast<float>(waveDuration) > kMaxWaveDuration)
        error("waveDuration", "a wave lasts from 1 to 3600 seconds");
    for (const RunModifiers::Modifier& m : modifiers.parameters)
        if (m.waveDuration > kMaxWaveDuration || m.waveDuration != m.waveDuration)
            error("modifiers", "modifier " + std::to_string(m.id) + ": a wave lasts at most 3600 seconds");
    for (const RunMobs::Parameter& g : mobs.parameters) {
        const std::string name = "mob group " + std::to_string(g.id) + " (" + g.name + ")";
        // Neither test stops the other, so one group can raise both errors.
        if (g.variants.empty()) error("mobs", name + " has no variant rows");
        if (g.MaxDifficulty() < 1) error("mobs", name + " has a maximum difficulty below 1");
    }
}

// The constructor sets the same pointer. Setting it again here keeps the prediction on this object
// even if its fields were copied from other rules in between.
void GeneratorRules::OnEnable() { prediction.world = this; }

void GeneratorRules::InitGenerator() {
    if (SpawnManager* spawns = SpawnManager::Instance()) spawns->SetGeneratorRules(this);
}

float GeneratorRules::GetWaveDuration(int waveCount) const {
    // The authored duration goes in as the value to use where no modifier replaces it.
    return modifiers.GetWaveDuration(waveCount, static_cast<float>(waveDuration));
}

// Not clamped: 5 s into a 20 s wave gives 0.25, and 25 s gives 1.25 when the wave outlasts its
// duration waiting for its end conditions.
float GeneratorRules::GetWaveProgression(int waveCount, float waveTime) const { return waveTime / GetWaveDuration(waveCount); }

engine::Color GeneratorRules::GetWaveColor(int) const { return engine::Color::White(); }

float GeneratorRules::RampFraction(int localWave) const {
    if (totalWaves <= 0) return 1.f;
    int wave = localWave;
    // The run's numbering applies only while these are its current rules; otherwise the local wave
    // is used as it is. With totalWaves 10, a local wave 13 that the run counts as the phase's
    // third gives 0.3, where the raw number would be clamped to 1.
    if (GameRun* run = RunManager::CurrentRun(); run && run->GetCurrentRules() == this) wave = run->PhaseWave(localWave);
    return std::clamp(static_cast<float>(wave) / static_cast<float>(totalWaves), 0.f, 1.f);
}

void GeneratorRules::WaveUpdate(SpawnGenerator* generator, int waveCount, float) {
    if (!generator) return;
    // With the default filler range of 0.5 to 1, a ramp fraction of 0.3 gives a filling factor of
    // 0.65.
    generator->AdjustDynamicFilling(dynamicFilling, engine::Lerp(minFiller, maxFiller, RampFraction(waveCount)));
}

// Returns nothing: these rules learn of filled conditions through onConditionsFilled, which calls
// OnEndConditionsFilled.
void GeneratorRules::CheckEndConditions() { wavesEndConditions.CheckConditions(); }

// May be called again when listening has already stopped: EndWaveRoutine calls it before ending
// the wave, and OnWaveEnd calls it once more for waves ended in another way.
void GeneratorRules::Interrupt() {
    wavesEndConditions.StopListening();
    wavesEndConditions.onConditionsFilled.Remove(this, &GeneratorRules::OnEndConditionsFilled);
}

void GeneratorRules::StartListeningToEndConditions(int waveCount) {
    // Removing before adding keeps the handler registered once when listening restarts without an
    // Interrupt in between.
    wavesEndConditions.onConditionsFilled.Remove(this, &GeneratorRules::OnEndConditionsFilled);
    wavesEndConditions.onConditionsFilled.Add(this, &GeneratorRules::OnEndConditionsFilled);
    wavesEndConditions.StopListening();
    // Raised before StartListening, so a report made during that call already carries the new
    // wave's number.
    ++listenSerial_;
    wavesEndConditions.StartListening(waveCount, totalWaves);
}

std::string GeneratorRules::GetTitle() const {
    std::string text = title.ToString();
    // With titleNumber 3, "Wave {0}" becomes "Wave 3"; with 0 or less the text comes back
    // unformatted, including any {0} in it.
    return titleNumber > 0 ? Toolbox::FormatString(text, titleNumber) : text;
}

ProfileData::RunStats* GeneratorRules::GetStats() const {
    if (!PlayerManager::HasInstance()) return nullptr;
    PlayerManager* players = PlayerManager::Instance();
    if (!players || !players->mainPlayer || !players->mainPlayer->data) return nullptr;
    // Points into the player's own data and is not a copy, so writing through it changes the
    // profile.
    return &players->mainPlayer->data->GetRunStats(id);
}

// ---------------------------------------------------------------------------
// the wave sequence

namespace {

GameManager* Game() { return GameManager::HasInstance() ? GameManager::Instance() : nullptr; }
SpawnManager* Spawns() { return SpawnManager::HasInstance() ? SpawnManager::Instance() : nullptr; }

void RequestState(GameState state) {
    if (GameManager* game = Game()) game->SetState(state);
}

void FadeGui(engine::Color color, float duration) {
    if (CutsceneManager::HasInstance())
        if (CutsceneManager* cutscenes = CutsceneManager::Instance())
            cutscenes->FadeToColor("", CutsceneManager::Screen::GUI, false, color, duration);
}

Entity* MainPlayerEntity() {
    if (!PlayerManager::HasInstance()) return nullptr;
    PlayerManager* players = PlayerManager::Instance();
    return players && players->mainPlayer ? players->mainPlayer->entity.Get() : nullptr;
}

// The director that can play the cutscene, or none.
CutscenesDirector* CutscenePlayer(const std::string& name) {
    CutscenesDirector* director = CutscenesDirector::instance.Get();
    return director && director->HasAnimation(name) ? director : nullptr;
}

// Ends the wave at the end of the first frame in Play in which the rules'
// end conditions hold; outside Play the rules keep listening meanwhile.
engine::Routine EndWaveRoutine(engine::Ref<GeneratorRules> rules, int serial) {
    for (;;) {
        co_await engine::EndOfFrame{};
        // Fetched again after every wait, since the routine runs on the run manager and the rules
        // can disappear while it is suspended.
        GeneratorRules* r = rules.Get();
        // Interrupted, or another wave listens now.
        if (!r || !r->wavesEndConditions.isListening || r->ListenSerial() != serial) co_return;
        // Outside Play the conditions are not even looked at. If they are met during a pause of 40
        // frames, the routine goes round 40 times and judges them at the end of the first frame
        // back in Play.
        if (!GameManager::StateIs(GameState::Play)) continue;
        if (!r->wavesEndConditions.AreFilled()) co_return;  // no longer met: wait for the next report
        // Listening stops before the generator ends the wave, so a report raised by that ending
        // cannot start a second routine.
        r->Interrupt();
        if (SpawnManager* spawns = Spawns())
            if (SpawnGenerator* generator = spawns->currentGenerator.Get()) generator->EndWave();
        co_return;
    }
}

// Takes the shake and the target by value, so nothing here reads the rules after the routine has
// started. Without a camera manager only the camera moves are skipped; the wave still starts.
engine::Routine WaveStartRoutine(engine::Ref<CameraShake> shake, engine::Vector3 cameraTarget) {
    if (CameraManager::HasInstance())
        if (CameraManager* camera = CameraManager::Instance()) {
            if (CameraShake* s = shake.Get()) camera->Shake(s);
            camera->TranslateTo(cameraTarget, 2.5f);
        }
    RequestState(GameState::Play);
    if (SpawnManager* spawns = Spawns()) spawns->StartWave(false);
    co_await engine::WaitSeconds{1};
}

}  // namespace

void GeneratorRules::OnWavePreStart(int localWave) {
    engine::Log::Info("Rules: OnWavePreStart");
    // Set before any step is launched, because the later steps run from callbacks and read the
    // modifier from this member.
    currentModifier = modifiers.GetModifier(localWave);
    if (currentModifier && !currentModifier->preWaveVideo.IsEmpty())
        LaunchVideo(&GeneratorRules::OnPreWaveVideoEnd, &currentModifier->preWaveVideo);
    else
        LaunchPreWaveCutscene();
}

void GeneratorRules::LaunchVideo(VideoEnd callback, const Video* video) {
    // A video without a player to show it is no video.
    VideoManager* player = VideoManager::HasInstance() ? VideoManager::Instance() : nullptr;
    if (!video || video->IsEmpty() || !player) {
        (this->*callback)(nullptr);
        return;
    }
    engine::Log::Info("LaunchVideo");
    // Black at once, with no fade time, before playback is requested; HideVideo is the counterpart
    // that clears it.
    FadeGui(engine::Color::Black(), 0);
    RequestState(GameState::Spectator);
    // The player may finish after the rules are gone. The reference then yields null and the chain
    // ends without touching them.
    engine::Ref<GeneratorRules> self(this);
    player->PlayVideo(*video, false, [self, callback](const Video* ended) {
        if (GeneratorRules* rules = self.Get()) (rules->*callback)(ended);
    }, true);
}

void GeneratorRules::HideVideo() {
    if (VideoManager::HasInstance())
        if (VideoManager* player = VideoManager::Instance()) player->Hide(true);
    FadeGui(engine::Color::Clear(), 2);
}

void GeneratorRules::OnPreWaveVideoEnd(const Video* video) {
    // Only a video that really played has left the state at Spectator, so only then is Play
    // requested again.
    if (video) {
        HideVideo();
        RequestState(GameState::Play);
    }
    LaunchPreWaveCutscene();
}

// On true, next is called when the cutscene ends. On false, which also covers a director that
// declines to play, next is not called from here and the caller must continue the chain itself, or
// the wave would stall.
bool GeneratorRules::PlayCutscene(const std::string& name, void (GeneratorRules::*next)()) {
    CutscenesDirector* director = CutscenePlayer(name);
    if (!director) return false;
    engine::Ref<GeneratorRules> self(this);
    return director->PlayAnimation(name, [self, next] {
        if (GeneratorRules* rules = self.Get()) (rules->*next)();
    });
}

void GeneratorRules::LaunchPreWaveCutscene() {
    // Edit mode skips the cutscene but not the pre-wave video, which has already had its turn by
    // now.
    if (!currentModifier || currentModifier->preWaveCutscene.empty() || CutscenesDirector::editMode) {
        PrepareWave();
        return;
    }
    engine::Log::Info("LaunchPreWaveCutscene");
    if (!PlayCutscene(currentModifier->preWaveCutscene, &GeneratorRules::PrepareWave)) PrepareWave();
}

void GeneratorRules::PrepareWave() {
    SpawnManager* spawns = Spawns();
    // Without a generator the chain stops here: no state is requested and the GUI fade is left as
    // it is.
    if (!spawns || !spawns->currentGenerator) return;
    if (spawns->manualStart) RequestState(GameState::Play);
    spawns->PrepareWave(false);
    FadeGui(engine::Color::Clear(), 3);
}

void GeneratorRules::OnWaveStart(int waveCount) {
    if (Entity* player = MainPlayerEntity()) player->ResetState();
    // The modifier's offset is added to the authored position: (0, 2, 0) with an offset of (1, 0,
    // 0) aims at (1, 2, 0).
    const engine::Vector3 target = waveStartCameraPosition + modifiers.GetCameraOffset(waveCount);
    // None once the game quits: the wave does not start then.
    if (RunManager* runs = RunManager::Instance()) runs->StartRoutine(WaveStartRoutine(modifiers.GetCameraShake(waveCount), target));
    StartListeningToEndConditions(waveCount);
}

void GeneratorRules::OnEndConditionsFilled(GameConditions*) {
    // Repeated reports for the same listening are dropped while its routine still waits. If the
    // routine for listening 4 is waiting when listening 5 reports, the numbers differ and a new
    // routine starts; the old one sees the changed serial and quits. A routine that gave up
    // because the conditions no longer held is not running, so the next report starts another.
    if (endingWave_.IsRunning() && endingSerial_ == listenSerial_) return;
    RunManager* runs = RunManager::Instance();
    if (!runs) return;  // the game quits
    endingSerial_ = listenSerial_;
    endingWave_ = runs->StartRoutine(EndWaveRoutine(engine::Ref<GeneratorRules>(this), listenSerial_));
}

void GeneratorRules::OnWaveEnd(int localWave, std::function<void()> callback) {
    currentModifier = modifiers.GetModifier(localWave);
    // Stored before any step runs, because with nothing to play the chain can reach
    // OnPostWaveVideoEnd before this method returns.
    postEndWaveCallback = std::move(callback);
    Interrupt();
    const Entity* player = MainPlayerEntity();
    // A missing player entity counts as alive, so the post-wave sequence still plays.
    const bool playerAlive = !player || !const_cast<Entity*>(player)->IsDead();
    if (playerAlive && currentModifier && !CutscenesDirector::editMode) {
        if (!currentModifier->postWaveCutscene.empty() && CutscenePlayer(currentModifier->postWaveCutscene)) {
            engine::Log::Info("Play Post Wave Cutscene");
            // If the director declines after all, control falls through to the video, so that step
            // is not lost.
            if (PlayCutscene(currentModifier->postWaveCutscene, &GeneratorRules::LaunchPostWaveVideo)) return;
        }
        LaunchPostWaveVideo();
        return;
    }
    // Reached with a dead player, without a modifier or in edit mode. Cutscene and video are both
    // skipped and the run's callback is called directly.
    if (postEndWaveCallback) OnPostWaveVideoEnd(nullptr);
}

void GeneratorRules::LaunchPostWaveVideo() {
    if (!currentModifier || currentModifier->postWaveVideo.IsEmpty()) {
        OnPostWaveVideoEnd(nullptr);
        return;
    }
    LaunchVideo(&GeneratorRules::OnPostWaveVideoEnd, &currentModifier->postWaveVideo);
}

void GeneratorRules::OnPostWaveVideoEnd(const Video* video) {
    engine::Log::Info("OnPostWaveVideoEnded");
    if (video) HideVideo();
    // Moved out and cleared before the call, because the callback may lead to another OnWaveEnd
    // that stores a new one; clearing afterwards would erase it. The explicit null is needed since
    // a moved-from std::function has an unspecified value. It also means each stored callback is
    // called at most once.
    std::function<void()> callback = std::move(postEndWaveCallback);
    postEndWaveCallback = nullptr;
    if (callback) callback();
}

}  // namespace morvex

namespace morvex {

namespace {

// A null at any link, from the manager down to the health, gives null, and both portal hooks then
// leave the health alone.
GaugeManager* MainPlayerHealth() {
    PlayerManager* roster = PlayerManager::HasInstance() ? PlayerManager::Instance() : nullptr;
    Player* player = roster ? roster->mainPlayer.Get() : nullptr;
    Entity* entity = player ? player->entity.Get() : nullptr;
    return entity ? static_cast<GaugeManager*>(entity->health.Get()) : nullptr;
}

}  // namespace

void GeneratorRules::OnPortalSelected(Portal* portal) {
    if (GaugeManager* health = MainPlayerHealth()) {
        // The lock routine is cancelled before the flag is set, so the hold rests on the flag
        // until OnGotThroughPortal releases it. The hold is in place before the travel is
        // requested.
        health->CancelDecreaseLockRoutine();
        health->decreaseIsLocked = true;
    }
    if (RunManager* runs = RunManager::HasInstance() ? RunManager::Instance() : nullptr) runs->GoThroughPortal(portal, nullptr);
}

void GeneratorRules::OnGotThroughPortal(GameWorld*) {
    if (GaugeManager* health = MainPlayerHealth()) health->UnlockDecrease();
}

}  // namespace morvex
