#pragma once
// EntityTimeScale: a component beside an entity whose scale sets the speed of
// the entity's animator.

#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "game/base/ExtendedBehaviour.h"

namespace morvex {

class Entity;

class EntityTimeScale : public ExtendedBehaviour {
public:
    engine::Ref<Entity> entity;  // found on the same object when it wakes

    float scale() const { return scale_; }
    void SetScale(float value);

    static void Describe(engine::TypeBuilder<EntityTimeScale>& t);

protected:
    void OnWake() override;

private:
    float scale_ = 1;
};

}  // namespace morvex
