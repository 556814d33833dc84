#pragma once
// GhostTrail: a trail of fading copies ("ghosts") of a body's sprite. Every
// delayBetweenGhosts seconds of game time it stamps a copy of the current
// sprite where the body is, keeping at most maxGhosts, the oldest first in
// `ghosts` and most transparent. The ghosts live under a separate root object
// (the container, "<object name> trail"), so they stay where they were
// stamped while the body moves on; the container goes when the trail is
// disabled.
//
// Ghost i of n (0 the oldest): trailTint's colour with alpha
// transparencyCurve(body alpha x trailTint alpha x i / n), and z = the trail's
// world z + (i + 1) x 0.01, so newer ghosts sit further back.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

namespace morvex {

class GhostTrail : public engine::Component {
public:
    // authored ----------------------------------------------------------------
    int maxGhosts = 10;
    float delayBetweenGhosts = 0.1f;
    engine::Color trailTint = engine::Color::White();
    std::shared_ptr<engine::Material> ghostsMaterial;  // null: the body's
    int sortingOffset = 0;
    engine::AnimationCurve transparencyCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::Ref<engine::SpriteRenderer> body;  // the object's own unless set

    // state -------------------------------------------------------------------
    std::vector<engine::Ref<engine::SpriteRenderer>> ghosts;  // oldest first
    engine::Ref<engine::Object> ghostsContainer;
    float lastGhostTime = 0;
    bool active = true;

    // Stamps one ghost now; it takes its tint at the next re-tint.
    void AddNewGhostToTrail();
    // The per-frame step.
    void UpdateTrailGhosts();
    void CreateGhostsContainer();
    void DestroyTrail();
    engine::Color GetGhostTint(int index) const;
    void CopyFrom(const GhostTrail& trail);

    static void Describe(engine::TypeBuilder<GhostTrail>& t);

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void TintGhosts();
};

}  // namespace morvex
