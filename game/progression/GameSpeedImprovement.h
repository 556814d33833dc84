#pragma once
// GameSpeedImprovement: a level that slows (or speeds) the whole game while it
// is applied: the game manager's assist time scale times the level's value,
// divided again on removal. A value of 0 changes nothing (it could not be undone).

#include "game/progression/ImprovementVariable.h"

namespace morvex {

class GameSpeedImprovement : public ImprovementVariable {
public:
    void ApplyToEntity(GroupUpgrade* upgrade, Entity* entity, const ImprovementValue& value) override;
    void UnapplyFromEntity(GroupUpgrade* upgrade, Entity* entity, const ImprovementValue& value) override;
};

}  // namespace morvex
