#pragma once
// BombExplosionSkill: an exploding monster's melee skill. Its start arms an
// explosion effect on the monster's centre point that slowly grows; the
// animation's "ExplodeAnticipation" counts down to the self-kill, and the
// death animation's "Die" sets the blast off explosionDelay later. A monster
// the player kills first blasts a fresh death explosion instead, credited to
// its target. The explosions deal the skill's damages as area damage.
//
//   start (armed, growing) -> "ExplodeAnticipation" -> anticipationDuration
//   -> Die(true) -> "Die" -> explosionDelay -> the blast.
// The monster must be allowed to perform while dead (mustBeAlive off) for
// the blast to come. An end despawns an explosion still armed.

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Fields.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/actors/MeleeAttackSkill.h"

namespace morvex {

class BombExplosionFX;
class Impact;
class Recyclable;

class BombExplosionSkill : public MeleeAttackSkill {
public:
    // authored -------------------------------------------------------------------
    float explosionScale = 1;
    float initialExplosionScale = 1;  // the growing scale, also the death explosion's
    float explosionGrowthAmount = 0.01f;  // per second of play time
    engine::Ref<Recyclable> suicideExplosionPrefab;  // armed on the monster
    engine::Ref<Recyclable> deathExplosionPrefab;    // when the monster is killed
    bool friendlyFire = false;  // the explosions never hurt friends either way
    float anticipationDuration = 2;
    float explosionDelay = 0.5f;
    engine::Asset<engine::AudioClip> bombExplosionAudioClip;
    float audioDelay = 0.5f;

    // live -------------------------------------------------------------------------
    engine::Ref<BombExplosionFX> explosion;  // the armed one
    bool isAnticipatingExplosion = false;
    bool isSuicide = false;

    // Each explosion effect spawned, with its impact.
    engine::Event<Impact*> onSpawnExplosion;

    BombExplosionSkill() { skillName = "Bomb Explosion"; }

    // Arms the explosion instead of attacking; uses no resources.
    void StartProcess() override;
    void OnAnimationEvent(Entity* source, std::string eventName) override;
    void End(bool sendDoneEvent) override;
    void CopyFrom(Skill& source) override;

    void InitExplosion();
    void DespawnExplosion();
    // Re-arms when the armed explosion no longer follows the centre point.
    void CheckFXChange();
    void Explode();
    void PlaySound();
    void Die();

    static void Describe(engine::TypeBuilder<BombExplosionSkill>& t);

private:
    engine::Routine ExplosionGrowth();
    void SetOff(BombExplosionFX* fx, Entity* sender);
};

}  // namespace morvex
