#pragma once
// RepelSkill: the player's short burst of light around the character, which
// pushes monsters off, frees frozen ones and sends bullets back; monsters use
// it as a plain skill (their bullet-repel reflex). It stops a held beam,
// takes a LightRepel from the pool at the caster's centre and ends 0.51 s
// after its start. The pushes and returns are the spell reactions'
// (SpellsManager); the repel object reports each repelled entity here.
//
// One use:
//   Perform    perfectRepel off, the model's sound, then the base perform
//              (resources reserved, never spent or released by the base)
//   StartProcess  forget the previous repel object; stop a performing beam;
//              the repel object (radius factor, caster, model), the caster's
//              "Repel" sound and animation; the end routine
//   0.01 s     the reservations spent, unless a strong hit made the repel
//              perfect, then released
//   0.51 s     End: onRepelEnd(repelled, perfect), the caster's health
//              locked for 0.01 s
// An end before the 0.01 s step releases the reservations too. Without a
// repel object the use still runs to its end, with nothing repelled.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Type.h"
#include "game/actors/Damage.h"
#include "game/actors/Skill.h"

namespace morvex {

class HitBox;
class LightBeamSkill;
class LightRepel;
class Recyclable;
class RepelModel;

class RepelSkill : public Skill {
public:
    static constexpr float kSpendDelay = 0.01f;  // seconds after the start
    static constexpr float kEndDelay = 0.5f;     // seconds after the spending
    static constexpr int kGroupReports = 8;

    RepelSkill() { skillName = "Repel"; }

    // authored ------------------------------------------------------------------
    engine::Ref<Recyclable> repelPrefab;  // the LightRepel object
    engine::Ref<RepelModel> model;        // in force; upgrades change it
    engine::Ref<RepelModel> baseModel;    // what the skill was set up with
    std::string animationTrigger;         // "Repel" when empty
    float radiusFactor = 1;               // both radii

    // live ----------------------------------------------------------------------
    std::vector<engine::Ref<Entity>> repelledEntities;  // this use's reports, in order, repeats kept
    engine::Ref<LightBeamSkill> lightBeamSkill;         // the caster's, found when enabled
    engine::Ref<LightRepel> repel;                      // this use's object, or none
    bool perfectRepel = false;                          // a strong hit in this use

    // events --------------------------------------------------------------------
    engine::Event<const std::vector<engine::Ref<Entity>>&, bool> onRepelEnd;
    engine::Event<> onRepelEightEntities;  // on every report from the eighth on
    engine::Event<> onJumperHit;

    // skill ---------------------------------------------------------------------
    bool Perform(bool force) override;
    void StartProcess() override;
    void UseAllReservedResources() override {}  // only the end routine spends
    void ClearReservedResources() override {}   // only the end routine and End release
    void End(bool sendDoneEvent) override;
    void CopyFrom(Skill& source) override;

    // reports ---------------------------------------------------------------------
    void OnRepelEntity(Entity* repelled, const Damage& damage, float distance, float angle);
    void OnEarthRepel(Entity* repelled, const Damage& damage, float distance, float angle);
    // A jumping "Jumper" or "OverJumper" entered the repel.
    void OnHitboxEnter(HitBox* hitBox);

    static void Describe(engine::TypeBuilder<RepelSkill>& t);

protected:
    void OnEnable() override;

private:
    void ForgetRepel();
    void OnRepelDespawn();
    void SpawnRepel();
    engine::Routine EndRoutine();
};

}  // namespace morvex
