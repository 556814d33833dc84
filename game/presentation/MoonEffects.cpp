/*
 * Plays the moon's animations and sounds, and runs two routines: the explosion and the launch of
 * orbs. A launch notes each orb in two maps keyed by its pointer, one for the target and one for
 * the callback; the arrival takes both entries out, then makes the call. Game start empties both
 * maps, so an orb from an earlier game finds nothing on arrival. The explosion drives the global
 * time scale, which a guard in its frame puts back if the ramp is cut short.
 */
#include "game/presentation/MoonEffects.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/actors/Orb.h"
#include "game/base/Recycler.h"
#include "game/core/GameManager.h"
#include "game/presentation/AudioManager.h"
#include "game/runs/SpawnPoint.h"
#include "game/story/CutsceneManager.h"

namespace morvex {

namespace {

// Without a game manager the answer is "not paused", so the explosion never waits in a scene that
// has none.
bool GamePaused() {
    if (!GameManager::HasInstance()) return false;
    GameManager* game = GameManager::Instance();
    return game && game->isPaused;
}

CutsceneManager* Cutscenes() { return CutsceneManager::Instance(); }

// Puts the global time scale back to 1 if the slow-motion ramp ends early:
// it lives in the routine's frame, which goes when the routine is stopped.
struct SlowMotionGuard {
    // True only between the first change of the scale and the ramp's normal end; an unarmed guard
    // leaves the scale alone.
    bool armed = false;
    ~SlowMotionGuard() {
        if (armed && !GamePaused()) engine::Time::SetTimeScale(1);
    }
};

}  // namespace

void MoonEffects::OnWake() { animator = GetComponent<engine::Animator>(); }

void MoonEffects::OnEnable() {
    if (GameManager* game = GameManager::Instance()) game->onGameStart.Add(this, &MoonEffects::OnGameStart);
}

void MoonEffects::OnDisable() {
    // The manager may already be gone when this object goes down, so its presence is checked
    // before it is fetched.
    if (GameManager::HasInstance())
        if (GameManager* game = GameManager::Instance()) game->onGameStart.Remove(this, &MoonEffects::OnGameStart);
}

void MoonEffects::OnGameStart() {
    orbsCallbacks.clear();
    orbsTargets.clear();
}

// ---------------------------------------------------------------------------
// animations

void MoonEffects::PlayOnce(const engine::AudioClipPtr& clip) {
    if (!clip) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(clip, false, 0, 0.25f);
}

void MoonEffects::StartGameAnimation() {
    PlayOnce(moonExplosionSound);
    if (engine::Animator* a = animator.Get()) a->SetTrigger("StartGame");
}

void MoonEffects::StartWaveAnimation() {
    PlayOnce(waveExplosionSound);
    if (engine::Animator* a = animator.Get()) a->SetTrigger("StartWave");
}

void MoonEffects::OnMoonStartGame() {
    if (CutsceneManager* c = Cutscenes()) c->FadeToHollowedColor("", CutsceneManager::Screen::GUI, false, {0, 0, 0, 0.5f}, 0.5f);
}

void MoonEffects::OnMoonExplosion() { StartRoutine(ExplosionRoutine()); }

engine::Routine MoonEffects::ExplosionRoutine() {
    using Screen = CutsceneManager::Screen;
    if (CutsceneManager* c = Cutscenes()) c->FadeToColor("", Screen::GUI, false, engine::Color::White(), 0);
    // Two waits keep the white on screen; without them the black below, also set with duration 0,
    // would replace it in the same frame.
    co_await engine::EndOfFrame{};
    co_await engine::EndOfFrame{};
    if (CutsceneManager* c = Cutscenes()) c->FadeToHollowedColor("", Screen::GUI, false, engine::Color::Black(), 0);
    co_await engine::WaitSeconds{0.041666668};
    // Real seconds: game time stands still while the game is paused.
    while (GamePaused()) co_await engine::WaitRealSeconds{0.01};

    // Lives from here to the end of the routine, so a stop at the co_await in the ramp destroys it
    // and runs its destructor.
    SlowMotionGuard guard;
    engine::Time::SetTimeScale(0.25f);
    guard.armed = true;
    if (CutsceneManager* c = Cutscenes()) c->FadeToHollowedColor("", Screen::GUI, false, engine::Color::Clear(), 2);
    float elapsed = 0;
    // Elapsed counts game time, which itself runs slowly here: with the scale climbing from 0.25
    // to 1, the one second takes about 1.85 real seconds.
    while (elapsed < 1) {
        elapsed += engine::Time::DeltaTime();
        // At elapsed 0.5 the scale is 0.25 + 0.75 x 0.5 = 0.625. A paused frame writes nothing, so
        // the ramp does not override the pause.
        if (!GamePaused()) engine::Time::SetTimeScale(engine::Lerp(0.25f, 1.0f, elapsed / 1));
        co_await engine::EndOfFrame{};
    }
    guard.armed = false;
}

// ---------------------------------------------------------------------------
// orbs

engine::Vector3 MoonEffects::OrbSpawnPoint() const {
    // The result lies in a disc of moonSpawnRadius around the spawn object, or around the moon
    // itself when none is set; z stays that of the centre.
    const engine::Vector3 centre = moonSpawnPosition ? moonSpawnPosition->GetTransform().Position() : GetTransform().Position();
    const engine::Vector2 p = engine::Random::Global().InsideUnitCircle() * moonSpawnRadius;
    return centre + engine::Vector3(p, 0);
}

void MoonEffects::LaunchSpawnPointsOrbs(std::vector<SpawnPoint*> spawnPoints, SpawnPointCallback callback, float orbSize) {
    // The routine sleeps before it uses the points, so it holds references it can test again after
    // the wait, not raw pointers.
    std::vector<engine::Ref<SpawnPoint>> points(spawnPoints.begin(), spawnPoints.end());
    StartRoutine(LaunchRoutine(std::move(points), std::move(callback), orbSize));
}

engine::Routine MoonEffects::LaunchRoutine(std::vector<engine::Ref<SpawnPoint>> spawnPoints, SpawnPointCallback callback, float orbSize) {
    if (CutsceneManager* c = Cutscenes()) c->FadeLights(0.75f, 0.5f);
    co_await engine::WaitSeconds{1};
    // Read after the wait, so the orbs leave from where the moon is now, not where it was at the
    // call.
    const engine::Vector3 from = moonSpawnPosition ? moonSpawnPosition->GetTransform().Position() : GetTransform().Position();
    for (const engine::Ref<SpawnPoint>& ref : spawnPoints) {
        SpawnPoint* point = ref.Get();
        if (!point) continue;
        Orb* orb = orbPrefab ? Recycler::Spawn<Orb>(orbPrefab.Get(), from) : nullptr;
        if (!orb) continue;  // the pool gave nothing: that point's callback never comes
        orb->scaleFactor = orbSize;
        // Both entries go in before the flight starts, so even an arrival reported at once would
        // find them. An orb launched again under the same pointer overwrites its old entries.
        orbsTargets[orb] = point;
        orbsCallbacks[orb] = callback;
        // The flight may outlast the moon, so the lambda captures a reference and tests it on
        // arrival instead of capturing this.
        engine::Ref<MoonEffects> self(this);
        orb->GetToTarget(point->GetTransform().Position(), [self](Orb* arrived) {
            if (MoonEffects* moon = self.Get()) moon->OnOrbReachedTarget(arrived);
        }, 0, {0, 0, 0}, 0);
    }
    if (CutsceneManager* c = Cutscenes()) c->FadeLights(1, 2);
}

void MoonEffects::OnOrbReachedTarget(Orb* orb) {
    auto target = orbsTargets.find(orb);
    auto callback = orbsCallbacks.find(orb);
    if (target == orbsTargets.end() || callback == orbsCallbacks.end()) return;
    SpawnPoint* point = target->second.Get();
    // The callback is moved out and both entries are erased before the call, so a callback that
    // launches more orbs can change the maps while no iterator is in use.
    SpawnPointCallback call = std::move(callback->second);
    orbsTargets.erase(target);
    orbsCallbacks.erase(callback);
    if (call) call(point);
}

void MoonEffects::Describe(engine::TypeBuilder<MoonEffects>& t) {
    t.Field("moonSpawnPosition", &MoonEffects::moonSpawnPosition);
    t.Field("moonSpawnRadius", &MoonEffects::moonSpawnRadius);
    t.Field("orbPrefab", &MoonEffects::orbPrefab);
    t.Method("StartGameAnimation", &MoonEffects::StartGameAnimation);
    t.Method("StartWaveAnimation", &MoonEffects::StartWaveAnimation);
    t.Method("OnMoonStartGame", &MoonEffects::OnMoonStartGame);
    t.Method("OnMoonExplosion", &MoonEffects::OnMoonExplosion);
}

}  // namespace morvex
