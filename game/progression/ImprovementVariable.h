#pragma once
// ImprovementVariable: one way an improvement level changes the game. A level
// applies its variables in order and removes them in reverse, each with the
// value in the same slot. One variable object may be shared by several
// levels, so a variable keeps no state of its own per level.

#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace morvex {

class Entity;
class GroupUpgrade;

// The value a level gives one of its variables.
struct ImprovementValue {
    float floatValue = 0;
    engine::Ref<engine::Object> objectValue;  // an optional asset (a model, a template)
};

class ImprovementVariable {
public:
    virtual ~ImprovementVariable() = default;

    virtual void ApplyToEntity(GroupUpgrade* upgrade, Entity* entity, const ImprovementValue& value) = 0;
    virtual void UnapplyFromEntity(GroupUpgrade* upgrade, Entity* entity, const ImprovementValue& value) = 0;
};

}  // namespace morvex
