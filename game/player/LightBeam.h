#pragma once
// LightBeam: the pooled beam object a light-beam spell holds at its caster.
// It keeps the beam's heading (eased toward the requested one, optionally
// pulled toward a monster by aim assistance), follows the caster's emitter
// point after every mesh rebuild, shows the decorations along the beam's
// edges and at its impact points, plays the current model's special effect,
// runs the clash with a crossing beam, and rumbles the caster's controller.
// Damage is not dealt here: the model's Impact on this object hurts what the
// LightBeamCollider's trigger touches.
//
// - angle is the object's rotation about the view axis, in [0, 360); the
//   beam points along its local up axis. SetAngle negates the aiming angle.
// - Edge decorations: fxParts = [fxLeftParts, fxRightParts]; the j-th of each
//   side is drawn while the beam is at least (j + 1) x partsMaxLength long.
// - Clash: the effect grows over delayBeforeIntersectionExplosion weighted
//   seconds of Play time (up to three times faster when the two origins are
//   closer than explosionTriggerDistance), then explodes: a white flash on
//   the GUI fade layer and onIntersectionExplosion.
// - Rumble (consoles, vibration on): only the player whose entity casts the
//   beam, and only while a ray hits something.
// Main thread only.

#include <limits>
#include <map>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Type.h"
#include "engine/render/SpriteRenderer.h"

namespace morvex {

class Entity;
class LightBeamMesh;
class LightBeamModel;
class Recyclable;
class SpecialFX;

class LightBeam : public engine::Component {
public:
    using SpriteRef = engine::Ref<engine::SpriteRenderer>;

    // authored ----------------------------------------------------------------
    float angle = 0;  // degrees, [0, 360)
    engine::Ref<engine::Object> emiterPoint;
    engine::Ref<LightBeamMesh> mesh;
    engine::Ref<Entity> entity;
    std::vector<engine::Ref<engine::Animator>> impactsFX;  // one per ray that hits, in hit order
    std::vector<SpriteRef> impactsSprites;                // tinted with the model's glow colour
    std::vector<SpriteRef> fxLeftParts, fxRightParts;
    std::vector<engine::Ref<engine::Object>> partsPositions;  // anchor x of the j-th decoration of a side
    engine::Vector3 emitPointOffset{0, 0, 0};
    engine::Vector2 partPositionOffset{0, 0};
    engine::Vector2 partScaleOffset{0, 0};
    float partsRandomTimeRange = 2;
    float partsAnimationDuration = 0.5f;
    int partsAnimationVariants = 3;
    float partsMaxLength = 2;
    engine::Ref<Recyclable> intersectionFX;
    engine::Ref<engine::Object> intersectionPoint;
    engine::Vector2 minMaxIntersectionScale{1, 1};
    float delayBeforeIntersectionExplosion = 2;
    float explosionTriggerDistance = 3;
    float autoAimMaxDelta = 30;  // degrees
    float aimIntensity = 5;
    float angleOffset = -90;
    float aimDistance = 1.5f;
    engine::AnimationCurve autoAimCurve;
    bool disableFrustumCulling = true;
    engine::Ref<engine::Object> fxContainer;

    // events ------------------------------------------------------------------
    engine::Event<> onIntersectionExplosion;

    // state -------------------------------------------------------------------
    std::vector<std::vector<SpriteRef>> fxParts;
    int visibleFxPartsCount = 0;
    float bestAngle = 0;
    float smallestDistance = std::numeric_limits<float>::infinity();
    bool autoAim = false;
    float autoAimElapsedTime = 0;
    float intersectionDuration = 0;
    engine::Ref<SpecialFX> currentFX, currentIntersectionFX;
    std::map<const engine::SpriteRenderer*, double> startTimes, playTimes;

    // interface ---------------------------------------------------------------
    void SetEntity(Entity* caster);
    // Eases angle toward the negated aiming angle by the model's and the call's factors.
    void SetAngle(float requested, float angleLerpFactor = 1);
    // Shortest-way interpolation (factor clamped to [0, 1]), reduced into [0, 360).
    static float GetLerpAngle(float previousAngle, float target, float lerpFactor);
    // The same without the reduction: from `from` along the shortest arc toward `to`.
    static float LerpAngleUnwrapped(float from, float to, float lerpFactor);
    void UpdateMeshPosition(LightBeamMesh* rebuilt);
    void OnModelUpdate(LightBeamModel* model);
    void EndIntersectionFX(bool explode);

    // per-frame steps (public for tests) ------------------------------------
    void UpdateFxPartsVisibility();
    void UpdateRumble();
    void UpdateIntersectionFX();
    void UpdateAutoAim();

    static void Describe(engine::TypeBuilder<LightBeam>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    LightBeamModel* Model() const;
    void ApplyFxPartsVisibility();
    engine::Routine FxPartsAnimation();
    void PlaceFxPart(engine::SpriteRenderer& part, size_t index);
    void CheckContent(const engine::ContentErrorSink& error) const;

    LightBeamModel* subscribedModel_ = nullptr;
    engine::RoutineHandle fxPartsRoutine_;
};

}  // namespace morvex
