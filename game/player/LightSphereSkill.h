#pragma once
// LightSphereSkill: marks the caster's current target; when that monster's
// darkness gauge runs empty it dies and leaves a light sphere (LightSphere)
// whose impact, sent by the monster, hurts the monsters around it.
//
// The skill performs as long as its spell waits for the mark (or until its
// maxDuration): the spell's end, by a sphere or by the target dying
// otherwise, ends the skill with its done event and clears its target, so
// the next cast marks the caster's target of that moment. A cast without a
// target ends at once. The resources are spent when the spell takes its
// target.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/actors/Damage.h"
#include "game/actors/Skill.h"
#include "game/actors/Spell.h"

namespace morvex {

class Entity;
class GaugeManager;
class Impact;
class LightSphereSpell;

class LightSphereSkill : public Skill {
public:
    static constexpr const char* kSkillName = "Light Sphere";

    LightSphereSkill() { skillName = kSkillName; }

    std::weak_ptr<LightSphereSpell> lightSphereSpell;

    void StartProcess() override;
    void End(bool sendDoneEvent) override;
    void OnSkillActionEnds(SkillAction* action) override;

    static void Describe(engine::TypeBuilder<LightSphereSkill>& t) { t.Base<Skill>(); }
};

class LightSphereSpell : public Spell {
public:
    engine::Ref<Entity> target;
    engine::Ref<engine::Object> lightSphere;  // the spawned sphere's object, or none

    ~LightSphereSpell() override;
    void Start() override;
    void End(bool sendEndAction) override;
    virtual void GenerateLightSphere();

private:
    void Listen(bool listen);
    void OnDarknessEmptied(GaugeManager* gauge);
    void OnTargetDeath(Entity* entity);
};

// The sphere a marked monster leaves; pooled, back to the pool by its own
// settings.
class LightSphere : public engine::Component {
public:
    engine::Ref<Impact> impact;
    Damage dotDamage;

    // The entity becomes the sender of the sphere's impact.
    void SetSender(Entity* sender);

    static void Describe(engine::TypeBuilder<LightSphere>& t);
};

}  // namespace morvex
