#pragma once
// MagicalExplosion: a pooled explosion that expands from nothing and goes
// back to the pool at the end of its expansion. Over animationDuration its
// circle collider grows from 0 to colliderMaxRadius, its wave mask sprite
// (drawn at a radius of 1) scales with it and the mask's "_MainTex" offset
// slides vertically from 1 to maxOffset; its Impact hurts what the
// collider touches, sent by the entity given to SetEntity.
//
// StartExplosion reads the three values once: a caller may write them back
// while the expansion runs without changing it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Type.h"

namespace engine {
class CircleCollider2D;
class Renderer;
}  // namespace engine

namespace morvex {

class Entity;
class Impact;

class MagicalExplosion : public engine::Component {
public:
    // authored -------------------------------------------------------------------
    float colliderMaxRadius = 1;
    float maxOffset = 0;        // the wave mask's final vertical offset
    float animationDuration = 1;  // seconds of game time
    engine::Ref<Impact> impact;
    engine::Ref<engine::CircleCollider2D> circleCollider;
    engine::Ref<engine::Renderer> waveMask;  // optional

    // live -------------------------------------------------------------------------
    bool isExploding = false;

    // From scale and radius 0; back to the pool at its end.
    void StartExplosion();
    // The entity becomes the sender of the explosion's impact.
    void SetEntity(Entity* entity);

    static void Describe(engine::TypeBuilder<MagicalExplosion>& t);

protected:
    void OnDisable() override;

private:
    engine::Routine Expand(float radius, float offset, float duration);
    void Apply(float t, float radius, float offset);
};

}  // namespace morvex
