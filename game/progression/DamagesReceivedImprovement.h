#pragma once
// DamagesReceivedImprovement: a level that scales what one gauge of the
// entity takes from damages (its damageFactor times the level's value,
// divided again on removal). Nothing happens when the entity has no such
// gauge; a value of 0 changes nothing (it could not be undone).

#include <string>

#include "game/progression/ImprovementVariable.h"

namespace morvex {

class DamagesReceivedImprovement : public ImprovementVariable {
public:
    std::string gaugeName;

    void ApplyToEntity(GroupUpgrade* upgrade, Entity* entity, const ImprovementValue& value) override;
    void UnapplyFromEntity(GroupUpgrade* upgrade, Entity* entity, const ImprovementValue& value) override;

private:
    void Scale(Entity* entity, float factor, bool apply) const;
};

}  // namespace morvex
