/*
 * Runs the boss's ground strike as a timed sequence of waves. Performing it arms the attack sound;
 * the animation event shakes the camera, and GenerateBullet finds the spawn points, picks a
 * pattern and starts a routine that reads it step by step. Each step spawns a wave entity and
 * hands it this skill, from which the wave's ShockwaveBehaviour reads its speed, spikes and
 * damages while it travels. Difficulty rises every frame and is read only when a pattern is
 * picked.
 */
#include "game/actors/RozozeShockwaveSkill.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/actors/Entity.h"
#include "game/actors/ShockwaveBehaviour.h"
#include "game/core/GameManager.h"
#include "game/core/ListExtension.h"
#include "game/core/RecyclableEntity.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraShake.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"
#include "game/runs/SpawnPoint.h"

namespace morvex {

namespace {

constexpr float kRandomShift = -2;  // anywhere within the shockwave's shiftAtSpawn

// Gives null when there is no spawn manager or it has no current generator, which FindSpawnPoints
// takes as a reason to leave the points as they are.
SpawnGenerator* CurrentGenerator() {
    return SpawnManager::HasInstance() && SpawnManager::Instance() ? SpawnManager::Instance()->currentGenerator.Get() : nullptr;
}

void PlayClip(const engine::Asset<engine::AudioClip>& clip) {
    if (!clip) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(clip.value, false, 0, 0.25f);
}

}  // namespace

void RozozeShockwaveSkill::ShockwavePattern::Describe(engine::RecordBuilder<ShockwavePattern>& r) {
    r.Field("pattern", &ShockwavePattern::pattern);
    r.Field("isEnabled", &ShockwavePattern::isEnabled);
    r.Field("difficulty", &ShockwavePattern::difficulty);
}

void RozozeShockwaveSkill::Describe(engine::TypeBuilder<RozozeShockwaveSkill>& t) {
    t.Base<LaunchBulletsSkill>();
    t.Field("shockwaveEntityPrefab", &RozozeShockwaveSkill::shockwaveEntityPrefab);
    t.Field("shockwaveSpeed", &RozozeShockwaveSkill::shockwaveSpeed);
    t.Field("shockwaveDelay", &RozozeShockwaveSkill::shockwaveDelay);
    t.Field("spikePrefabs", &RozozeShockwaveSkill::spikePrefabs);
    t.Field("spikeScale", &RozozeShockwaveSkill::spikeScale);
    t.Field("finalSpikeScale", &RozozeShockwaveSkill::finalSpikeScale);
    t.Field("spikeTimingCurve", &RozozeShockwaveSkill::spikeTimingCurve);
    t.Field("impactShake", &RozozeShockwaveSkill::impactShake);
    t.Field("continuousShake", &RozozeShockwaveSkill::continuousShake);
    t.Field("targetMargin", &RozozeShockwaveSkill::targetMargin);
    t.Field("shockwavePatterns", &RozozeShockwaveSkill::shockwavePatterns);
    t.Field("difficultyIncreaseRate", &RozozeShockwaveSkill::difficultyIncreaseRate);
    t.Field("shockwaveAudioClip", &RozozeShockwaveSkill::shockwaveAudioClip);
    t.Field("attackAudioClip", &RozozeShockwaveSkill::attackAudioClip);
    t.Field("shockwaveAudioDelay", &RozozeShockwaveSkill::shockwaveAudioDelay);
    t.Field("attackAudioDelay", &RozozeShockwaveSkill::attackAudioDelay);
    // SpawnShockwaves invokes this method by its registered name, so the two strings must stay
    // equal.
    t.Method("PlayShockwaveSound", &RozozeShockwaveSkill::PlayShockwaveSound);
    t.Method("PlayAttackSound", &RozozeShockwaveSkill::PlayAttackSound);
    t.ContentCheck(&RozozeShockwaveSkill::CheckContent);
}

void RozozeShockwaveSkill::CheckContent(const engine::ContentErrorSink& error) const {
    LaunchBulletsSkill::CheckContent(error);
    if (!shockwaveEntityPrefab) error("shockwaveEntityPrefab", "the skill \"" + skillName + "\" has no shockwave template");
    // The size is tested first, which keeps the two index reads within the list.
    if (spikePrefabs.size() < 2 || !spikePrefabs[0] || !spikePrefabs[1])
        error("spikePrefabs", "the skill \"" + skillName + "\" needs a travelling spike and a final spike template");
}

// ---------------------------------------------------------------------------
// difficulty

void RozozeShockwaveSkill::OnStart() { maxDifficulty = HighestDifficulty(); }

float RozozeShockwaveSkill::HighestDifficulty() const {
    int highest = 0;
    for (const ShockwavePattern& p : shockwavePatterns) highest = std::max(highest, p.difficulty);
    return static_cast<float>(highest);
}

void RozozeShockwaveSkill::OnFrame() {
    Entity* e = entity.Get();
    if (!e) return;
    // Growth follows the boss's scaled time and stops at the cap. At a rate of 0.1 and a cap of 3,
    // a boss at normal speed gets there from 0 in 30 seconds.
    currentDifficulty = std::min(maxDifficulty, currentDifficulty + difficultyIncreaseRate * e->DeltaTime(true, true));
}

std::optional<size_t> RozozeShockwaveSkill::SelectPattern() {
    // nearbyint rounds in the default mode: a half goes to the even neighbour.
    const int difficulty = static_cast<int>(std::nearbyint(currentDifficulty));
    // The list holds positions, not copies, and is rebuilt on every call so that choices from an
    // earlier difficulty do not linger.
    selectedPatterns.clear();
    // Only an exact match counts, with no fall back to easier patterns. A difficulty of 1.6
    // selects patterns marked 2; 2.5 also selects 2, while 3.5 selects 4.
    for (size_t i = 0; i < shockwavePatterns.size(); ++i)
        if (shockwavePatterns[i].isEnabled && shockwavePatterns[i].difficulty == difficulty) selectedPatterns.push_back(i);
    if (selectedPatterns.empty()) {
        engine::Log::Warning("No patterns of difficulty found!");
        return std::nullopt;
    }
    ListExtension::Shuffle(selectedPatterns);
    return selectedPatterns.front();
}

// ---------------------------------------------------------------------------
// one performance

bool RozozeShockwaveSkill::Perform(bool force) {
    // The delay counts from this call and not from an animation event.
    Invoke(&RozozeShockwaveSkill::PlayAttackSound, attackAudioDelay);
    return LaunchBulletsSkill::Perform(force);
}

void RozozeShockwaveSkill::OnAnimationEvent(Entity* source, std::string eventName) {
    if (eventName == "EndEvent") return;
    // An event that arrives after the skill has ended must not start the continuous shake again,
    // since End has already removed it.
    if (!isPerforming()) return;
    LaunchBulletsSkill::OnAnimationEvent(source, eventName);
    if (eventName != "UseResourcesEvent") return;
    if (CameraManager* camera = CameraManager::Instance()) {
        camera->Shake(impactShake.Get());
        camera->Shake(continuousShake.Get());
    }
}

void RozozeShockwaveSkill::GenerateBullet() {
    // A pattern can last longer than the delay of a pending "End", which would cut it short; the
    // routine calls End itself after its last step.
    engine::Component::CancelInvoke("End");
    if (!GameManager::StateIs(GameState::Play)) return;
    // The points must be looked up before the routine starts, because SendShockwave only reads
    // them and fails on an empty one.
    FindSpawnPoints();
    if (const std::optional<size_t> pattern = SelectPattern())
        StartRoutine(SpawnShockwaves(*pattern));
    else
        engine::Log::Warning("No patterns found!");
}

void RozozeShockwaveSkill::End(bool sendDoneEvent) {
    // Only the continuous shake is taken off the camera here; impactShake is left alone.
    if (CameraShake* shake = continuousShake.Get())
        if (CameraManager::HasInstance())
            if (CameraManager* camera = CameraManager::Instance()) camera->RemoveShake(shake);
    LaunchBulletsSkill::End(sendDoneEvent);
}

void RozozeShockwaveSkill::CopyFrom(Skill& source) {
    LaunchBulletsSkill::CopyFrom(source);
    // A source of another skill type gives its base values only. Live state such as the current
    // difficulty and the spawn points is not taken over from any source.
    auto* other = dynamic_cast<RozozeShockwaveSkill*>(&source);
    if (!other) return;
    shockwaveEntityPrefab = other->shockwaveEntityPrefab;
    shockwaveSpeed = other->shockwaveSpeed;
    shockwaveDelay = other->shockwaveDelay;
    spikePrefabs = other->spikePrefabs;
    spikeScale = other->spikeScale;
    finalSpikeScale = other->finalSpikeScale;
    spikeTimingCurve = other->spikeTimingCurve;
    shockwavePatterns = other->shockwavePatterns;
    difficultyIncreaseRate = other->difficultyIncreaseRate;
    shockwaveAudioClip = other->shockwaveAudioClip;
    attackAudioClip = other->attackAudioClip;
    targetMargin = other->targetMargin;
    impactShake = other->impactShake;
    continuousShake = other->continuousShake;
}

// ---------------------------------------------------------------------------
// the waves

void RozozeShockwaveSkill::FindSpawnPoints() {
    // Built once and kept in the skill, because the generator and the spawn points are given its
    // address.
    if (!myEntitySpawn) myEntitySpawn.emplace(shockwaveEntityPrefab.Get(), EntitySpawn::Variant::Normal);
    SpawnGenerator* generator = CurrentGenerator();
    if (!generator) return;
    // Each side is searched for only while it is empty, so a point found once serves later
    // performances, and a missing side is tried again at the next strike.
    if (!spawnPointLeft)
        spawnPointLeft = generator->FindSpawnPoint(&*myEntitySpawn, SpawnPoint::Type::Far, SpawnPoint::Side::Left, "");
    if (!spawnPointRight)
        spawnPointRight = generator->FindSpawnPoint(&*myEntitySpawn, SpawnPoint::Type::Far, SpawnPoint::Side::Right, "");
}

engine::Routine RozozeShockwaveSkill::SpawnShockwaves(size_t pattern) {
    // The reader is given the position counted from 1, so the first pattern in the list is number
    // 1.
    ShockwavePatternReader reader(shockwavePatterns[pattern].pattern, static_cast<int>(pattern) + 1);
    while (!reader.Done()) {
        const std::optional<float> seconds = reader.Next([this](ShockwavePatternReader::Side side) { return SendShockwave(side); });
        // A failed step plays no sound and does not wait. The loop ends only if Next moves the
        // reader on after a failure too.
        if (!seconds) continue;
        engine::Component::Invoke("PlayShockwaveSound", shockwaveAudioDelay);
        // A wait of 0 goes straight on to the next step, so both sides can send a wave in the same
        // frame.
        if (*seconds > 0) co_await engine::WaitSeconds{*seconds};
    }
    End(true);
}

bool RozozeShockwaveSkill::SendShockwave(ShockwavePatternReader::Side side) {
    Entity* boss = entity.Get();
    // Without a target a wave would have nowhere to go: nothing is sent.
    if (!boss || !boss->HasTarget() || !myEntitySpawn) return false;
    SpawnPoint* point = (side == ShockwavePatternReader::Side::Left ? spawnPointLeft : spawnPointRight).Get();
    if (!point) return false;
    Entity* wave = point->SpawnEntity(&*myEntitySpawn, kRandomShift);
    ShockwaveBehaviour* behaviour = wave ? wave->GetComponent<ShockwaveBehaviour>() : nullptr;
    // The step counts as done only when the wave has accepted its target; a refusal makes the
    // reader treat it as failed.
    return behaviour && behaviour->SetValuesAndEnable(this);
}

void RozozeShockwaveSkill::PlayShockwaveSound() { PlayClip(shockwaveAudioClip); }

void RozozeShockwaveSkill::PlayAttackSound() { PlayClip(attackAudioClip); }

}  // namespace morvex
