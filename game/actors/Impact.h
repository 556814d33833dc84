#pragma once
// Impact: the component that deals damages. It sits beside a 2D trigger on
// anything that hurts (attack areas, beams, bullets, bombs, explosions) and
// hands fresh copies of its damages to the entities whose hit boxes it
// touches and may affect: its sender's enemies (or those carrying one of
// enemiesTags), everyone touched with friendlyfire, or only `target` when it
// is not an area damage. Never its sender.
//
// - Single-hit: a hit box entering the trigger is affected at once, and
//   each entity only once until the impact resets; after maxImpacts
//   hand-outs (0: no limit) it takes no new entity.
// - Over time (impactsOverTime): every physics step a hit box stays in the
//   trigger deals the damages again, its zero-duration ones per second.
// - Reset when enabled, when disabled, and after 2 s of game time without
//   accepting anyone; a sharedImpact shares the record of affected entities.
// - Every contact that affects an entity refreshes its fact "Attacked"; the
//   end of a contact removes it.
// Main thread only; the damages of a physics step are applied within it.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "engine/physics/ContactListener.h"
#include "game/actors/Damage.h"

namespace morvex {

class Entity;
class HitBox;

class Impact : public engine::Component, public engine::ContactListener {
public:
    struct Property {
        static constexpr const char* attacked = "Attacked";
    };

    // authored ------------------------------------------------------------------
    engine::Ref<Entity> sender;  // never affected by its own impact
    engine::Ref<Entity> target;  // affected even when not an area damage nor an enemy
    std::vector<std::string> enemiesTags;  // empty with a sender: the sender's own enemies
    std::vector<Damage> damages;           // only copies are ever handed out
    engine::Ref<Impact> sharedImpact;
    bool areaDamage = true;
    int maxImpacts = 0;  // 0: no limit
    bool friendlyfire = false;
    bool impactsOverTime = false;

    // live ----------------------------------------------------------------------
    int impacts = 0;
    std::vector<engine::Ref<Entity>> affected;  // single-hit impacts only
    float elapsedTimeBeforeReset = 0;

    // callbacks -------------------------------------------------------------------
    std::function<void(Entity*, std::vector<Damage>&)> onDamages;
    std::function<void(int)> onAffect;  // the new count of affected entities

    // events ----------------------------------------------------------------------
    engine::Event<HitBox*> onHitboxEnter;  // a hit box other than the sender's entered

    void Reset();
    void SetGlobalFactor(float factor);
    bool CanAffect(Entity* entity);
    bool IsEnemyWith(Entity* entity);
    // For an entity that has just passed CanAffect: counts and records it,
    // and puts its damages in `out` (emptied first; the caller's buffer, so a
    // hit allocates nothing once it has grown).
    void GetDamages(Entity* entity, std::vector<Damage>& out);
    // Fresh copies stamped with the sender and now, into `out` (emptied first).
    void GetDamages(std::vector<Damage>& out);
    Entity* GetSender() const { return sender.Get(); }
    // b's flags; b's damages with each index a also has blended at t. The
    // positions past a's count are copies of b's, never b's own records.
    void ApplyLerp(const Impact& a, const Impact& b, float t);
    void ImpactWith(HitBox* hitbox);
    // Damages, tags and flags of the other; then a reset. Sender, target and
    // shared impact stay.
    void CopyFrom(const Impact& impact);

    static void Describe(engine::TypeBuilder<Impact>& t);

protected:
    void OnEnable() override { Reset(); }
    void OnDisable() override { Reset(); }
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    bool WantsTriggerStay() const override { return impactsOverTime; }
    void OnTriggerExit(engine::Collider& other) override;

private:
    bool IsAffected(Entity* entity) const;
    void RefreshAttacked(Entity* entity);
};

}  // namespace morvex
