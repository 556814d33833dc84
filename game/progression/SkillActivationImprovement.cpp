/*
 * Both hooks look the skill up again on the entity, then change its slot and its enabled state
 * together; when no skill is found they do nothing.
 */
#include "game/progression/SkillActivationImprovement.h"

#include "engine/core/Object.h"
#include "game/actors/Entity.h"

namespace morvex {

Skill* SkillActivationImprovement::FindSkill(Entity* entity) const {
    if (!entity || skillReference.empty()) return nullptr;
    const engine::TypeInfo* wanted = engine::Types::Find(skillReference);
    if (!wanted) return nullptr;
    // A component of a derived class does not match, because the type infos must be the same one.
    for (auto& component : entity->GetObject()->Components())
        if (engine::Types::Of(*component) == wanted)
            if (auto* skill = dynamic_cast<Skill*>(component.get())) return skill;
    return nullptr;
}

void SkillActivationImprovement::ApplyToEntity(GroupUpgrade*, Entity* entity, const ImprovementValue&) {
    if (Skill* skill = FindSkill(entity)) {
        // The slot is set before enabling, so code that runs on enabling already sees it.
        skill->type = skillType;
        skill->SetEnabled(true);
    }
}

void SkillActivationImprovement::UnapplyFromEntity(GroupUpgrade*, Entity* entity, const ImprovementValue&) {
    if (Skill* skill = FindSkill(entity)) {
        skill->type = Skill::Type::Unactive;
        skill->SetEnabled(false);
    }
}

}  // namespace morvex
