#pragma once
// MagicalExplosion: a pooled burst of light (the player's light explosion,
// the monsters' time freeze). Over animationDuration seconds of game time the
// shaded mesh slides its "_WaveMask" texture, the circle trigger grows to
// colliderMaxRadius and the light rises and falls, each along its curve of
// the progress; the circle only lives through the first half (damage early,
// light and mesh to the end). Then it goes back to the pool by itself.
//
// - currentExplosions counts the enabled explosions; a light is lit only
//   while fewer than three are enabled with it, so at most two light the
//   scene at once.
// - StartExplosion reads colliderMaxRadius, maxOffset and animationDuration
//   once: a caller may write them back while it runs without changing it.
// - A collider on the explosion's own object is switched off rather than
//   hidden, so hiding it never stops the explosion.
// - Content with a colliderMaxRadius of 0 or less is refused (the mask's
//   scale divides by it).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Math.h"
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
class LightFX;
class Sound;

class MagicalExplosion : public engine::Component {
public:
    // class-wide ---------------------------------------------------------------
    static inline int currentExplosions = 0;

    // authored -------------------------------------------------------------------
    engine::Ref<engine::Renderer> meshRenderer;      // the shaded burst
    engine::Ref<engine::CircleCollider2D> collider;  // the damage area
    engine::Ref<LightFX> light;
    engine::Ref<Impact> impact;
    engine::Ref<Sound> soundEffect;  // optional, played at the start
    float explosionScale = 1;
    std::vector<engine::Color> colors;  // exactly three: the shader's layer colours
    engine::AnimationCurve animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);       // progress -> p
    engine::AnimationCurve lightIntensityCurve = engine::AnimationCurve::Linear(0, 1, 1, 0);  // p -> light weight
    engine::AnimationCurve colliderAdjustment = engine::AnimationCurve::Linear(0, 0, 1, 1);   // p -> circle weight
    float animationDuration = 1;  // seconds of game time
    float maxOffset = 0;          // the wave texture's final vertical offset
    float colliderMaxRadius = 1;
    float lightMaxIntensity = 1;

    // live -------------------------------------------------------------------------
    float progress = 0;  // elapsed / duration of the running explosion
    bool isExploding = false;

    // From nothing; back to the pool at its end.
    void StartExplosion();
    // The entity becomes the sender of the explosion's impact.
    void SetEntity(Entity* entity);
    void CopyFrom(const MagicalExplosion& other);
    // Colours (when three), light 0, radius 0, and the three parts shown.
    void ShowExplosion();
    void HideExplosion();

    static void Describe(engine::TypeBuilder<MagicalExplosion>& t);
    void CheckContent(const engine::ContentErrorSink& error) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Animate(float radius, float offset, float duration);
    void Apply(float p, float radius, float offset);
    void ShowCollider(bool show);
    void SetRadius(float radius);

    float meshReach_ = 0;  // half the side of the square the burst is drawn on
};

}  // namespace morvex
