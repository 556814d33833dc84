#pragma once
// SkillActivationImprovement: a level that turns one of the entity's skills
// on in a slot of the controls (a spell's skill, Secondary by default), and
// off again on removal. The skill is named by its registered type name; the
// entity's first skill component of exactly that class is the one changed.

#include <string>

#include "game/actors/Skill.h"
#include "game/progression/ImprovementVariable.h"

namespace morvex {

class SkillActivationImprovement : public ImprovementVariable {
public:
    Skill::Type skillType = Skill::Type::Secondary;
    std::string skillReference;  // type name of the skill's class

    // The entity's first skill of the class of skillReference, or none.
    Skill* FindSkill(Entity* entity) const;

    void ApplyToEntity(GroupUpgrade* upgrade, Entity* entity, const ImprovementValue& value) override;
    void UnapplyFromEntity(GroupUpgrade* upgrade, Entity* entity, const ImprovementValue& value) override;
};

}  // namespace morvex
