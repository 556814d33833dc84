#pragma once
// LightZoneSkill: a zone of light placed at the caster. The cast plays
// "CastSpell" (fallback "Attack"), and on the caster's "UseResourcesEvent"
// the skill pays and its LightZoneSpell spawns the zone (a pooled LightZone,
// its impact sent by the caster) where the cast began. While the light beam
// on the same object is held no cast plays, and the zone is paid for and
// placed at once. The end plays "StopCast". Any number of zones may be out
// at once.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/actors/Skill.h"
#include "game/actors/Spell.h"

namespace morvex {

class Impact;
class LightBeamSkill;

class LightZoneSkill : public Skill {
public:
    static constexpr const char* kSkillName = "Light Zone";

    LightZoneSkill() {
        skillName = kSkillName;
        maxSimultaneousSkillActions = 0;
    }

    engine::Ref<LightBeamSkill> lightBeamSkill;  // found on the same object when enabled

    void StartProcess() override;
    void End(bool sendDoneEvent) override;

    static void Describe(engine::TypeBuilder<LightZoneSkill>& t) { t.Base<Skill>(); }

protected:
    void OnEnable() override;
};

class LightZoneSpell : public Spell {
public:
    void Start() override {}
    void OnAnimationEvent(Entity* source, std::string eventName) override;
    void OnObjectDespawned(Recyclable* recyclable) override;
    virtual void GenerateLightZone();
};

// The zone itself: its impact (found on its own object when it wakes) does
// the damage; pooled, back to the pool by its own settings.
class LightZone : public engine::Component {
public:
    engine::Ref<Impact> impact;
    float radius = 1;
    std::vector<std::string> obstructionMask;  // layer names
    std::vector<std::string> impactMask;

    static void Describe(engine::TypeBuilder<LightZone>& t);

protected:
    void OnWake() override;
};

}  // namespace morvex
