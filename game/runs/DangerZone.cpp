/*
 * Moves two zone objects between an open and a closed place and keeps sounds, music pitch and
 * camera shake in step with them. Wave events decide whether this zone has the turn, from the
 * parity of the shared wavesCount. OnFrame then turns the remaining wave time into a closing
 * factor: the factor places the zones and sets the pitch, and its rate of change starts or stops
 * the shake. OnFrame repeats its calls every frame, so isStarted and isShaking make sure that each
 * start and stop acts once. The reset methods return everything to the open state before a new
 * wave.
 */
#include "game/runs/DangerZone.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraShake.h"
#include "game/runs/GeneratorRules.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"

namespace morvex {

int DangerZone::wavesCount = 0;

namespace {
engine::StaticReset reset{"DangerZone", [] { DangerZone::wavesCount = 0; }};
}

void DangerZone::Describe(engine::TypeBuilder<DangerZone>& t) {
    t.Field("firstZone", &DangerZone::firstZone);
    t.Field("secondZone", &DangerZone::secondZone);
    t.Field("firstZoneDirection", &DangerZone::firstZoneDirection);
    t.Field("secondZoneDirection", &DangerZone::secondZoneDirection);
    t.Field("movingCurve", &DangerZone::movingCurve);
    t.Field("startSound", &DangerZone::startSound);
    t.Field("continuousSound", &DangerZone::continuousSound);
    t.Field("movingSound", &DangerZone::movingSound);
    t.Field("movingShake", &DangerZone::movingShake);
    t.Field("distance", &DangerZone::distance);
    t.Field("minDistance", &DangerZone::minDistance);
    t.Field("remainingTimeStart", &DangerZone::remainingTimeStart);
    t.Field("musicMaxPitch", &DangerZone::musicMaxPitch);
    t.Field("maxVelocity", &DangerZone::maxVelocity);
    t.Field("isEven", &DangerZone::isEven);
    t.Field("alwaysActive", &DangerZone::alwaysActive);
    t.Field("periodDuration", &DangerZone::periodDuration);
    t.ContentCheck(&DangerZone::CheckContent);
}

// Each of these divides the zone's progress or speed.
void DangerZone::CheckContent(const engine::ContentErrorSink& error) const {
    // Written as !(x > 0) rather than x <= 0 so that a NaN is reported too.
    if (!(remainingTimeStart > 0)) error("remainingTimeStart", "must be above 0");
    if (!(maxVelocity > 0)) error("maxVelocity", "must be above 0");
    if (!(periodDuration > 0)) error("periodDuration", "must be above 0");
}

// ---------------------------------------------------------------------------
// subscriptions

void DangerZone::Subscribe(bool add) {
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    SpawnManager* spawns = SpawnManager::HasInstance() ? SpawnManager::Instance() : nullptr;
    // Removing before adding keeps each handler registered once. OnFrame calls this again every
    // frame while a manager is absent, and the one already there would otherwise collect a further
    // handler each time.
    if (game) {
        game->onGameStateChange.Remove(this, &DangerZone::OnGameStateChange);
        game->onGameStart.Remove(this, &DangerZone::OnGameStart);
    }
    if (spawns) {
        spawns->onInitNextWave.Remove(this, &DangerZone::OnWaveStart);
        spawns->onWaveStart.Remove(this, &DangerZone::OnWaveStart);
        spawns->onWaveEnd.Remove(this, &DangerZone::OnWaveEnd);
    }
    // True only with both managers present. If just one exists, its events are followed from now
    // on and OnFrame keeps trying for the other.
    subscribed_ = add && game && spawns;
    if (!add) return;
    if (game) {
        game->onGameStateChange.Add(this, &DangerZone::OnGameStateChange);
        game->onGameStart.Add(this, &DangerZone::OnGameStart);
    }
    if (spawns) {
        // OnWaveStart hangs on two events and may run twice for one wave. That gives the same
        // result, because it resets and reads wavesCount but never changes it.
        spawns->onInitNextWave.Add(this, &DangerZone::OnWaveStart);
        spawns->onWaveStart.Add(this, &DangerZone::OnWaveStart);
        spawns->onWaveEnd.Add(this, &DangerZone::OnWaveEnd);
    }
}

void DangerZone::OnEnable() {
    SetZonesActive(false);
    Subscribe(true);
}

void DangerZone::OnDisable() { Subscribe(false); }

// ---------------------------------------------------------------------------
// handlers

void DangerZone::SetZonesActive(bool active) {
    for (const engine::Ref<engine::Object>& zone : {firstZone, secondZone})
        if (engine::Object* o = zone.Get(); o && o->ActiveSelf() != active) o->SetActive(active);
}

void DangerZone::OnGameStateChange(GameState state) {
    // Other states leave the zone as it is; OnFrame merely holds it still until Play returns.
    if (state != GameState::Menu && state != GameState::Cutscene) return;
    ResetPositionsAndSounds();
    // This does not switch off an alwaysActive zone, since IsActive() still holds. It starts
    // afresh in Play because the reset above cleared isStarted.
    isActive = false;
}

void DangerZone::OnGameStart() {
    ResetMusicAndSounds();
    ResetPositionsAndSounds();
}

void DangerZone::OnWaveStart(SpawnGenerator* generator, int /*wave*/) {
    ResetPositionsAndSounds();
    ResetMusicAndSounds();
    const GeneratorRules* rules = generator ? generator->rules.Get() : nullptr;
    // An even count gives the wave to zones with isEven set, an odd count to the others: at 0 the
    // isEven zone closes, at 1 its partner. An untimed wave, or one without rules, gives isActive
    // to neither.
    if (rules && rules->timer > 0)
        isActive = wavesCount % 2 == 0 ? isEven : !isEven;
    else
        isActive = false;
}

void DangerZone::OnWaveEnd(SpawnGenerator* generator, int /*wave*/) {
    StopShaking();
    ResetMusicAndSounds();
    // With remainingTimeStart 10, a wave that ends with 4 seconds left passes the turn on, and one
    // that ends with 12 left keeps it. Of two alternating zones without alwaysActive only the one
    // whose turn it is gets in here, so a wave is counted once. Clearing isActive also keeps a
    // repeated call from counting it again.
    if (IsActive() && generator && generator->timerRemainingTime < remainingTimeStart) {
        ++wavesCount;
        isActive = false;
    }
}

// ---------------------------------------------------------------------------
// zones and sounds

void DangerZone::PlaceZones(float factor) {
    // Factor 0 is open and 1 is closed: with distance 3 and minDistance 0, a factor of 0.25 puts
    // each zone at 2.25. The factor is not clamped, so a curve that overshoots 1 carries the zones
    // past minDistance. The directions are not normalized either; their length scales the
    // distance.
    const float d = distance + (minDistance - distance) * factor;
    if (engine::Object* o = firstZone.Get()) o->GetTransform().SetLocalPosition({firstZoneDirection.x * d, firstZoneDirection.y * d, 0});
    if (engine::Object* o = secondZone.Get()) o->GetTransform().SetLocalPosition({secondZoneDirection.x * d, secondZoneDirection.y * d, 0});
}

void DangerZone::ResetPositionsAndSounds() {
    StopShaking();
    isStarted = false;
    SetZonesActive(false);
    // Has to match the factor given to PlaceZones below. A value left from the last closing would
    // make the next one's first speed look like a jump backwards.
    previousSmoothScale = 0;
    PlaceZones(0);
}

// Null without an audio manager or without current music, so every caller tests the result.
Audio* DangerZone::FirstMusic() {
    if (!AudioManager::HasInstance()) return nullptr;
    AudioManager* audio = AudioManager::Instance();
    if (!audio || audio->currentMusics.empty()) return nullptr;
    return audio->currentMusics.front().Get();
}

void DangerZone::ResetMusicAndSounds() {
    if (Audio* music = FirstMusic(); music && music->source) music->source->SetPitch(1);
    // Each voice is told to fade out and then forgotten, so a later Shake or StopShaking cannot
    // start another fade on a voice that is already ending.
    for (engine::Ref<Audio>* voice : {&continuousAudio, &movingAudio}) {
        if (Audio* a = voice->Get()) a->FadeOutAndStop();
        *voice = nullptr;
    }
}

// A looping voice that waits at volume 0, its own fade-in included.
static void Silence(Audio* voice) {
    if (!voice) return;
    voice->SetFadeVolume(0, 0);
    voice->SetVolume(0, 0);
}

void DangerZone::StartDangerZone() {
    SetZonesActive(true);
    // Set before the early return below; otherwise a lone player's zone would run this whole
    // method again on every frame.
    isStarted = true;
    PlayerManager* players = PlayerManager::HasInstance() ? PlayerManager::Instance() : nullptr;
    AudioManager* audio = AudioManager::HasInstance() ? AudioManager::Instance() : nullptr;
    // One player alone in the arena hears nothing of the walls.
    if (!players || players->activePlayers.size() <= 1 || !audio) return;
    if (movingSound) {
        movingAudio = audio->PlaySound(movingSound.value, true, 0.5f, 1.0f);
    }
    if (continuousSound) {
        continuousAudio = audio->PlaySound(continuousSound.value, true, 0, 1.0f);
        Silence(continuousAudio.Get());
    }
    if (startSound) audio->PlaySound(startSound.value, false, 0, 0.25f);
}

void DangerZone::Shake() {
    // OnFrame calls this on each fast frame. Without the guard the fades would restart every time
    // and the camera would be given the shake again and again.
    if (isShaking) return;
    if (Audio* music = FirstMusic()) music->FadeOut(0.8f, false);
    if (CameraShake* shake = movingShake.Get(); shake && CameraManager::HasInstance())
        if (CameraManager* cameras = CameraManager::Instance()) cameras->Shake(shake);
    if (Audio* a = movingAudio.Get()) a->FadeIn(1);
    isShaking = true;
}

void DangerZone::StopShaking() {
    // Undoes what Shake did, and only if it did: the resets call this for zones that never shook,
    // whose music must not get a fade-in.
    if (!isShaking) return;
    isShaking = false;
    if (Audio* a = movingAudio.Get()) a->FadeOut(0, false);
    if (Audio* music = FirstMusic()) music->FadeIn(1);
    if (CameraShake* shake = movingShake.Get(); shake && CameraManager::HasInstance())
        if (CameraManager* cameras = CameraManager::Instance()) cameras->RemoveShake(shake);
}

// ---------------------------------------------------------------------------
// the frame

void DangerZone::OnFrame() {
    // An arena opened before the game's managers (a play-test start) follows them once they are there.
    if (!subscribed_) Subscribe(true);
    if (!IsActive()) return;
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    // Outside Play nothing moves and elapsedTime stands still, so the breathing resumes where it
    // stopped.
    if (!game || game->state() != GameState::Play) return;
    const float dt = engine::Time::DeltaTime();
    SpawnManager* spawns = SpawnManager::HasInstance() ? SpawnManager::Instance() : nullptr;
    SpawnGenerator* generator = spawns ? spawns->currentGenerator.Get() : nullptr;
    const GeneratorRules* rules = generator ? generator->rules.Get() : nullptr;
    // Only a timed wave closes in: an untimed one's remaining time stays 0.
    if (rules && rules->timer > 0 && generator->timerRemainingTime < remainingTimeStart) {
        if (!isStarted) StartDangerZone();
        // Runs from 0 at the threshold to 1 at the end of the wave: with remainingTimeStart 10 and
        // 4 seconds left it is 1 - 0.4 = 0.6.
        const float progress = 1 - generator->timerRemainingTime / remainingTimeStart;
        const float f = movingCurve.Evaluate(progress);
        PlaceZones(f);
        // Compares the factor's change per second with half of maxVelocity. At 0.07 the limit is
        // 0.035 per second; a straight curve over 10 seconds moves 0.1 per second and shakes
        // throughout. A curve that runs backwards gives a negative speed and never shakes. The dt
        // test keeps a frame of zero length from dividing by zero.
        if (dt > 0 && (f - previousSmoothScale) / dt / maxVelocity > 0.5f)
            Shake();
        else
            StopShaking();
        // The pitch rises with the factor, not with time: at musicMaxPitch 1.2 and f 0.5 it is
        // 1.1.
        if (Audio* music = FirstMusic(); music && music->source) music->source->SetPitch(1 + (musicMaxPitch - 1) * f);
        previousSmoothScale = f;
    } else if (alwaysActive) {
        // Reached when no timed wave is in its last stretch. Only the position changes here; pitch
        // and shake belong to the closing branch.
        if (!isStarted) StartDangerZone();
        elapsedTime += dt;
        const float x = elapsedTime / (2 * periodDuration);
        // Maps the wave from -1..1 to a factor of 0..1. Sine against cosine sets zones of
        // different isEven a quarter of a cycle apart: at time 0 one is half closed and the other
        // fully closed. A full cycle takes 4 * pi * periodDuration, about 12.6 seconds at 1.
        const float g = isEven ? (std::sin(x) + 1) / 2 : (std::cos(x) + 1) / 2;
        PlaceZones(g);
    }
}

}  // namespace morvex
