#pragma once
// LaunchConstrainerBulletsSkill: bullets that grab the player. A bullet that
// reaches its target locks it and squeezes it with damage every second, the
// way a squeezer does, until the victim taps its grab button (its EventSkill)
// tapsNeeded times; the last tap sets off a burst around the victim (a
// BombExplosionFX carrying shockwaveDamages, the victim as its sender).
//
//   Perform (refused while a shot is pending) -> the family's start and
//   "UseResourcesEvent" -> GenerateBullet fires the shot and ends the skill
//   at once -> an arrival grabs (the squeezing routine, on this component,
//   outliving the skill's end) -> freed by the taps (burst, grip-break
//   sound), or released by the shooter's death, despawn or disable.
// A bullet the player sent back, a bullet dying on its way, an arrival that
// grabs nobody and every release let the skill fire again (canSpawnBullet).
// One grabber holds the victim at a time: an arrival while a squeezer or
// another constrainer holds it does nothing more.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/actors/Damage.h"
#include "game/actors/LaunchBulletsSkill.h"

namespace morvex {

class CameraShake;
class EventSkill;
class Recyclable;

class LaunchConstrainerBulletsSkill : public LaunchBulletsSkill {
public:
    // authored -------------------------------------------------------------------
    Damage damageOverTime;  // on the victim every second of the grab, times stack
    int tapsNeeded = 10;
    engine::Ref<Recyclable> shockwavePrefab;  // a pooled BombExplosionFX: the burst
    float shockwaveScale = 1;
    std::vector<Damage> shockwaveDamages;
    engine::Asset<engine::AudioClip> gripBreakAudioClip;
    engine::Ref<CameraShake> cameraShake;  // when the victim is unlocked

    // live -------------------------------------------------------------------------
    int stack = 0;
    engine::Ref<EventSkill> eventSkill;  // the victim's grab answer
    engine::Ref<Entity> victim;          // the target the last arrival grabbed
    bool canEnd = true;                  // false while a shot is being fired
    int tapCounter = 0;                  // taps still needed
    bool isSqueezing = false;            // this skill holds (or is about to hold) the victim

    LaunchConstrainerBulletsSkill();

    bool Perform(bool force) override;
    void GenerateBullet() override;
    // Ignored while a shot is being fired.
    void End(bool sendDoneEvent) override;
    void OnBulletImpact(Entity* bulletEntity) override;
    void OnBulletDeath(LaunchBulletSpell* spell) override;
    void OnDeath(Entity* source) override;
    void OnEntityDies(Entity* source) override;
    // A tap of the victim's grab button.
    void ReceiveEvent(Skill* source) override;
    engine::Vector3 GetEventPosition() override;
    float Progress() override;
    void CopyFrom(Skill& source) override;

    // Lets go of a held victim: unlocked with the shake, the grab button
    // hidden, the grip-break sound. Nothing when not squeezing.
    void CancelSqueeze();

    static void Describe(engine::TypeBuilder<LaunchConstrainerBulletsSkill>& t);
    // Refuses tapsNeeded below 1.
    void CheckContent(const engine::ContentErrorSink& error) const;

protected:
    void OnDisable() override;

private:
    void EndNow();
    void Burst();
    // Squeezing a victim still locked, the shooter alive.
    bool Holding();
    engine::Routine Squeezing();
};

}  // namespace morvex
