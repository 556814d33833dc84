/*
 * Fires grabbing bullets and runs the grab that follows an arrival. The skill's own run ends as
 * soon as the bullets are out, so the grab lives in a routine and in flags that outlast it:
 * canSpawnBullet blocks a second shot, canEnd blocks End during the firing loop, and isSqueezing
 * marks a grab from arrival to release. OnBulletImpact picks the victim and starts Squeezing,
 * which locks it and deals the damage, while ReceiveEvent counts the taps. Taps, the shooter's
 * death and disabling all release through CancelSqueeze.
 */
#include "game/actors/LaunchConstrainerBulletsSkill.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/actors/Entity.h"
#include "game/actors/SqueezeAttackSkill.h"
#include "game/base/Recyclable.h"
#include "game/core/GameManager.h"
#include "game/player/EventSkill.h"
#include "game/player/SpellsManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/BombExplosionFX.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraShake.h"

namespace morvex {

LaunchConstrainerBulletsSkill::LaunchConstrainerBulletsSkill() {
    skillName = "LaunchConstrainerBullets";
    maxSimultaneousSkillActions = 0;
}

void LaunchConstrainerBulletsSkill::Describe(engine::TypeBuilder<LaunchConstrainerBulletsSkill>& t) {
    t.Base<LaunchBulletsSkill>();
    t.Field("damageOverTime", &LaunchConstrainerBulletsSkill::damageOverTime);
    t.Field("tapsNeeded", &LaunchConstrainerBulletsSkill::tapsNeeded);
    t.Field("shockwavePrefab", &LaunchConstrainerBulletsSkill::shockwavePrefab);
    t.Field("shockwaveScale", &LaunchConstrainerBulletsSkill::shockwaveScale);
    t.Field("shockwaveDamages", &LaunchConstrainerBulletsSkill::shockwaveDamages);
    t.Field("gripBreakAudioClip", &LaunchConstrainerBulletsSkill::gripBreakAudioClip);
    t.Field("cameraShake", &LaunchConstrainerBulletsSkill::cameraShake);
    t.ContentCheck(&LaunchConstrainerBulletsSkill::CheckContent);
}

void LaunchConstrainerBulletsSkill::CheckContent(const engine::ContentErrorSink& error) const {
    // With 0, the first tap would already free the victim, as the counter would drop to -1, and
    // Progress would stay at 0.
    if (tapsNeeded < 1) error("tapsNeeded", "the skill \"" + skillName + "\" needs at least one tap to free its victim");
}

// ---------------------------------------------------------------------------
// the shot

bool LaunchConstrainerBulletsSkill::Perform(bool force) {
    // Whatever shouldWaitForBulletDeath says: one grab at a time.
    if (!canSpawnBullet) return false;
    return LaunchBulletsSkill::Perform(force);
}

void LaunchConstrainerBulletsSkill::GenerateBullet() {
    if (!GameManager::StateIs(GameState::Play)) return;
    ListenToDeath();
    // Stops at the shorter of the two lists: with three prefabs and two maxBullets entries, the
    // third prefab is never fired.
    for (size_t i = 0; i < prefabs.size() && i < maxBullets.size(); ++i) {
        const int count = RandomCount(1, maxBullets[i]);
        for (int n = 0; n < count; ++n) {
            std::shared_ptr<LaunchBulletSpell> spell = GenerateSpell(EmitPosition());
            if (!spell || !spell->GenerateBulletOrb(static_cast<int>(i))) continue;
            // No send-back settings: a grabbing bullet is sent back as authored.
            spell->SetCallbacks(bulletReachedTargetCallback, bulletDeathCallback);
            // Set only once a bullet really exists. If every spawn fails, canSpawnBullet stays as
            // it was and the next Perform is not left waiting for a bullet that could never report
            // back.
            canEnd = false;
            canSpawnBullet = false;
        }
    }
    // The bullets fly on without the skill.
    canEnd = true;
    // canEnd has to be true by now, or End would return without reaching the base class.
    End(true);
}

void LaunchConstrainerBulletsSkill::End(bool sendDoneEvent) {
    if (!canEnd) return;
    LaunchBulletsSkill::End(sendDoneEvent);
}

// Ends the skill whatever state the shot is in. Both flags are set first because End checks
// canEnd, and because no bullet or grab is left to reopen firing later.
void LaunchConstrainerBulletsSkill::EndNow() {
    canEnd = true;
    canSpawnBullet = true;
    End(true);
}

// ---------------------------------------------------------------------------
// arrivals and deaths

void LaunchConstrainerBulletsSkill::OnBulletImpact(Entity* bulletEntity) {
    if (bulletEntity && bulletEntity->HasTag("Player")) {
        // Sent back by the player: no grab.
        EndNow();
        return;
    }
    engine::Log::Info("Start Squeezing Process");
    stack = 1;
    interruptible = false;
    tapCounter = tapsNeeded;
    Entity* e = entity.Get();
    // A despawned or disabled shooter grabs nobody: nothing would let go.
    const bool able = e && !e->IsDead() && IsActiveAndEnabled();
    Entity* target = able ? e->CurrentTarget() : nullptr;
    EventSkill* answer = target ? target->GetSkill<EventSkill>("") : nullptr;
    if (!answer) {
        // Nobody to grab: the shooter may fire again.
        canSpawnBullet = true;
        return;
    }
    Skill* holder = answer->TargetSkill();
    // Our own grab registers one frame after its arrival.
    if (!holder && isSqueezing) holder = this;
    // Only a constrainer or a squeezer counts as a holder. Another kind of skill in the victim's
    // EventSkill does not stop the grab, and Squeezing replaces it there.
    if (!dynamic_cast<LaunchConstrainerBulletsSkill*>(holder) && !dynamic_cast<SqueezeAttackSkill*>(holder)) {
        // All three are set before the routine starts, since it reads them a frame later. With
        // isSqueezing already true, a second bullet landing in that frame counts as held by this
        // skill and starts no second routine.
        victim = target;
        eventSkill = answer;
        isSqueezing = true;
        StartRoutine(Squeezing());
        return;
    }
    canSpawnBullet = true;
    // The flag survives when this skill is the holder. Clearing it would stop the running routine
    // at its next Holding test and turn CancelSqueeze into a no-op, leaving the victim locked.
    if (holder != this) isSqueezing = false;
}

// Waits a frame, grabs, then deals damage once a second until Holding fails. The wait comes before
// the damage, so a victim held for 3.5 seconds is hit by it three times, at 1, 2 and 3 seconds.
engine::Routine LaunchConstrainerBulletsSkill::Squeezing() {
    co_await engine::NextFrame{};
    Entity* held = victim.Get();
    EventSkill* answer = eventSkill.Get();
    if (!held || !answer || !held->GetObject()->ActiveInHierarchy()) {
        // Gone within the frame: nobody grabbed.
        isSqueezing = false;
        canSpawnBullet = true;
        co_return;
    }
    held->Hurt(1, true, false);
    // Must come before the loop: Holding asks for a locked victim, so without the lock the loop
    // would never run.
    held->Lock();
    answer->SetTargetSkill(this);
    isSqueezing = true;
    while (Holding()) {
        damageOverTime.factor = static_cast<float>(stack);
        co_await engine::WaitSeconds{1};
        // Looked up again after each wait, because the victim may have gone during that second and
        // the old pointer can't be relied on.
        held = victim.Get();
        if (!held || !held->GetObject()->ActiveInHierarchy()) {
            // The victim left the game: its next life is not held.
            CancelSqueeze();
            co_return;
        }
        // A release during the wait ends the routine here, so no last tick lands on a victim
        // already freed.
        if (!Holding()) co_return;
        held->ApplyDamage(damageOverTime, entity.Get());
    }
}

// Tested on both sides of each wait. Because the lock itself is part of the test, an unlock done
// by other code ends the damage too.
bool LaunchConstrainerBulletsSkill::Holding() {
    Entity* e = entity.Get();
    Entity* held = victim.Get();
    return isSqueezing && e && !e->IsDead() && held && held->IsLocked();
}

void LaunchConstrainerBulletsSkill::OnBulletDeath(LaunchBulletSpell*) {
    // While a grab is on, a bullet's death must not reopen firing; the release does that. A bullet
    // that dies without a grab ends the wait for its shot here.
    if (!isSqueezing) EndNow();
}

void LaunchConstrainerBulletsSkill::OnDeath(Entity*) { EndNow(); }

void LaunchConstrainerBulletsSkill::OnEntityDies(Entity* source) {
    // Released before the base class handles the death, while the victim and its EventSkill are
    // still referenced here.
    CancelSqueeze();
    LaunchBulletsSkill::OnEntityDies(source);
}

void LaunchConstrainerBulletsSkill::OnDisable() {
    // A disabled shooter holds nobody: its routine stops with it.
    CancelSqueeze();
    LaunchBulletsSkill::OnDisable();
}

// ---------------------------------------------------------------------------
// the grip

void LaunchConstrainerBulletsSkill::ReceiveEvent(Skill*) {
    Entity* e = entity.Get();
    if (!e || e->IsDead()) return;
    if (SpellsManager* spells = SpellsManager::Instance()) spells->SimpleRepelShake();
    // With tapsNeeded at 10, the first nine taps leave 9 down to 1 and return; the tenth leaves 0
    // and goes on to the burst and the release.
    if (--tapCounter > 0) return;
    canEnd = true;
    End(true);
    Burst();
    CancelSqueeze();
}

void LaunchConstrainerBulletsSkill::Burst() {
    Entity* held = victim.Get();
    if (!held) return;
    auto* fx = SpecialFX::Spawn<BombExplosionFX>(shockwavePrefab.Get(), held->CenterPoint(), shockwaveScale, engine::Color::White());
    if (fx) fx->SetImpactValues(held, shockwaveDamages, false, true);
}

// Safe to reach from several paths, since the first call clears isSqueezing and later ones return
// at once. The shake needs a victim that is really locked, but the sound plays for any cancelled
// grab, even one cancelled before the lock.
void LaunchConstrainerBulletsSkill::CancelSqueeze() {
    if (!isSqueezing) return;
    Entity* held = victim.Get();
    if (held && held->IsLocked()) {
        held->Unlock();
        if (CameraShake* shake = cameraShake.Get())
            if (CameraManager* camera = CameraManager::Instance()) camera->Shake(shake);
    }
    // Cleared only if it still points to this skill, so that a skill that has since taken the
    // victim over keeps its claim.
    if (EventSkill* answer = eventSkill.Get(); answer && answer->TargetSkill() == this) answer->SetTargetSkill(nullptr);
    isSqueezing = false;
    canSpawnBullet = true;
    if (gripBreakAudioClip && AudioManager::HasInstance())
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(gripBreakAudioClip.value, false, 0, 0.25f);
}

engine::Vector3 LaunchConstrainerBulletsSkill::GetEventPosition() {
    Entity* e = entity.Get();
    // The grabbed victim comes first, as the shooter's current target may have changed since the
    // grab.
    Entity* target = victim.Get() ? victim.Get() : (e ? e->CurrentTarget() : nullptr);
    engine::Object* center = target ? target->CenterPoint() : nullptr;
    return center ? center->GetTransform().Position() : engine::Vector3{0, 0, 0};
}

float LaunchConstrainerBulletsSkill::Progress() {
    if (tapsNeeded <= 0) return 0;
    // Share of the taps done: with 10 needed and 7 left, (10 - 7) / 10 gives 0.3. The casts
    // matter, as integer division would give 0 until the last tap.
    return static_cast<float>(tapsNeeded - tapCounter) / static_cast<float>(tapsNeeded);
}

// Takes over authored values only; the victim, the counters and the flags stay this skill's own. A
// source of another type passes on just what the base class copies.
void LaunchConstrainerBulletsSkill::CopyFrom(Skill& source) {
    LaunchBulletsSkill::CopyFrom(source);
    auto* from = dynamic_cast<LaunchConstrainerBulletsSkill*>(&source);
    if (!from) return;
    // Copies: the grab scales its own over-time record.
    damageOverTime = from->damageOverTime;
    shockwaveDamages = Damage::Copy(from->shockwaveDamages);
    shockwavePrefab = from->shockwavePrefab;
    shockwaveScale = from->shockwaveScale;
    tapsNeeded = from->tapsNeeded;
    gripBreakAudioClip = from->gripBreakAudioClip;
    cameraShake = from->cameraShake;
}

}  // namespace morvex
