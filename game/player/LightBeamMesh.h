#pragma once
// LightBeamMesh: how far a light beam reaches and what it looks like. Once per
// frame it casts a fan of 2D rays from the beam's base, cuts each ray at the
// first obstacle of the model's obstructionMask or where it meets another
// enabled beam, rebuilds a procedural mesh of one strip per ray from the ray
// lengths, sets the shader parameters ("Morvex/LightBeam", LightBeamShader.h),
// lights and emitter sprites from its current model, and plays the beam's
// sounds at its tip. Models change at once or through a transition routine
// that blends the previous and the target model along modelTransition.
//
// Rebuild order (one frame): onMeshStartUpdate; rays and strip lengths;
// straight vertices, then onMeshUpdate with them (the collider's outline);
// side adjustment, triangles (bordered quads first), texture coordinates,
// fan bend; onMeshApplyAngle with the model's raw angle; upload; impact
// sound; then onWillRender.
//
// Grid: a strip has (columns + 1) x (rows + 1) vertices; the vertex of ray r,
// column x, row y is x + r x rayVertices + y x (columns + 1). The layout needs
// columns >= 5 and rows >= 4: a smaller grid is refused at load. Columns 1-2
// and columns-2 - columns-1 coincide (soft side borders with their own
// texture coordinates); row rows-3 to rows-2 has no height and is not drawn.
// The mesh fills UV channels 1 (uv), 2 (uv2) and 3 (uv3).
//
// Arrays are reused from frame to frame and reallocated only when the ray
// count changes (which raises onMeshGenerate again). activeMeshes lists the
// enabled meshes in enabling order; only they clash. Disabling a mesh fades
// out and stops its looped voices. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Type.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/player/LightBeamModel.h"

namespace morvex {

class Audio;
class Entity;
class Impact;

class LightBeamMesh : public engine::Component {
public:
    // authored ----------------------------------------------------------------
    int columns = 3;
    int rows = 2;
    float uvBorderWidth = 0.01f;
    std::vector<engine::Ref<engine::Light>> lights;
    engine::Ref<engine::SpriteRenderer> emitFX, emitGlow;
    engine::AnimationCurve modelTransition;
    float modelTransitionFactor = 1;
    float intersectionAngleMargin = 15;  // degrees
    float intersectionMinDistance = 2;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::Object> tip;
    bool canBeIntersected = true;
    engine::Ref<LightBeamModel> startModel, currentModel, previousModel, targetModel;

    // events ------------------------------------------------------------------
    engine::Event<int, int, int> onMeshGenerate;  // rays, columns, rows
    engine::Event<LightBeamMesh*> onMeshStartUpdate;
    engine::Event<const std::vector<engine::Vector3>&, int, int, int> onMeshUpdate;  // straight vertices
    engine::Event<Impact*> onImpactInit;
    engine::Event<float> onMeshApplyAngle;
    engine::Event<LightBeamMesh*, const engine::RaycastHit2D&> onObstructionHit;
    engine::Event<LightBeamMesh*> onWillRender;

    // state -------------------------------------------------------------------
    int impactsCount = 0;
    std::vector<engine::Vector3> impactPoints;  // the first impactsCount are this frame's
    std::vector<engine::Vector2> impactNormals;
    engine::Ref<LightBeamMesh> intersectingMesh;
    engine::Vector2 intersectionPoint{0, 0}, lastIntersectionPoint{0, 0};
    engine::Vector2 lastCollisionPoint{0, 0};  // zero: no ray hit an obstacle
    float reachedChunkLength = 0;
    std::vector<float> chunkLengths;
    float maxDistanceOffset = 0;
    float rayWidth = 0, chunkWidth = 0, chunkLength = 0;
    int rayVertices = 0;
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uv, uv2, uv3;
    std::vector<uint32_t> triangles;
    std::vector<uint8_t> borders;  // a flag per vertex
    int currentTriangle = 0;
    float currentRays = 0;
    engine::RoutineHandle modelChange;
    double lastTime = 0;
    engine::Ref<Audio> currentStartSound, currentContinuousSound, currentImpactSound;

    static const std::vector<engine::Ref<LightBeamMesh>>& ActiveMeshes();

    // model changes -------------------------------------------------------------
    void ApplyModel(LightBeamModel* model, bool useTransition);
    void ApplyLerpModel(const LightBeamModel& a, const LightBeamModel& b, float t, bool useTransition);
    void ApplyModelWithoutTransition(LightBeamModel* model) { ApplyModel(model, false); }
    void RevertToStartModel();

    // queries and settings ------------------------------------------------------
    void SetImpactSender(Entity* sender);
    engine::Vector2 GetDirection() const;
    void SetMaxDistanceOffset(float offset) { maxDistanceOffset = offset; }
    float MaxDistance() const;
    float GetAbsoluteWidth() const;
    // Index of ray r, column x, row y (see the grid above).
    int VertexIndex(int ray, int column, int row) const { return column + ray * rayVertices + row * (columns + 1); }
    bool IsChangingModel() const { return modelChange.IsRunning(); }
    const std::shared_ptr<engine::Mesh>& GetMesh() const { return mesh_; }

    // steps (public for tests and the beam) -------------------------------------
    void Generate();
    void Rebuild();

    static void Describe(engine::TypeBuilder<LightBeamMesh>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    int Rays() const { return static_cast<int>(chunkLengths.size()); }
    void CastRays(const LightBeamModel& model);
    engine::Vector2 GetOtherMeshesIntersectionPoint(engine::Vector2 direction, const engine::RaycastHit2D& hit, float& distance,
                                                    engine::Vector2& normal);
    void ComputeStraightVertices(const LightBeamModel& model);
    void AdjustSides(const LightBeamModel& model);
    void BuildTriangles();
    void ComputeTextureCoordinates(const LightBeamModel& model);
    void Bend(const LightBeamModel& model);
    void Upload();
    void UpdateEmitter(const LightBeamModel& model);
    void UpdateMaterial(const LightBeamModel& model);
    void UpdateLights(const LightBeamModel& model);
    void PlayModelSounds(const LightBeamModel& model);
    void UpdateImpactSound(const LightBeamModel& model);
    engine::Routine TransitionToModel();
    engine::Vector2 Position2D() const;
    void CheckContent(const engine::ContentErrorSink& error) const;

    std::shared_ptr<engine::Mesh> mesh_;
    bool impactVoiceHits_ = false;  // whether the impact voice was last faded in
};

}  // namespace morvex
