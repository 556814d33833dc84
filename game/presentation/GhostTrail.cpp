/*
 * Keeps a trail of sprite copies behind a moving body. Enabling creates a separate container
 * object, and each frame step then stamps a ghost when the delay has passed, re-tints the whole
 * list and trims it to maxGhosts. The list order drives everything: the front is the oldest and
 * the first to be reused or destroyed, and a ghost's index sets its alpha and depth. Disabling
 * drops the list and destroys the container.
 */
#include "game/presentation/GhostTrail.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace morvex {

void GhostTrail::OnWake() {
    if (!body) body = GetComponent<engine::SpriteRenderer>();
}

void GhostTrail::OnEnable() {
    // With zero here, the first ghost is due as soon as game time exceeds one delay, whatever
    // happened before the trail was disabled.
    lastGhostTime = 0;
    if (!ghostsContainer) CreateGhostsContainer();
    UpdateTrailGhosts();
}

void GhostTrail::OnDisable() { DestroyTrail(); }

void GhostTrail::OnFrame() { UpdateTrailGhosts(); }

void GhostTrail::CreateGhostsContainer() {
    engine::World* world = GetWorld();
    if (!world) return;
    ghostsContainer = world->CreateObject(GetObject()->name + " trail", GetObject()->GetScene());
    ghosts.clear();
}

void GhostTrail::DestroyTrail() {
    engine::Object* container = ghostsContainer.Get();
    // The references are cleared before the container is destroyed, so the trail holds no ghost of
    // a container that is going away.
    ghostsContainer = nullptr;
    ghosts.clear();
    if (!container) return;
    if (engine::World* world = container->GetWorld()) world->Destroy(container);
}

void GhostTrail::UpdateTrailGhosts() {
    const float now = static_cast<float>(engine::Time::GameTime());
    // At most one ghost is stamped per step, and the timer restarts from now, so a long frame does
    // not cause a burst of catch-up ghosts.
    if (now > lastGhostTime + delayBetweenGhosts && ghostsContainer && body && maxGhosts > 0) {
        AddNewGhostToTrail();
        TintGhosts();
        lastGhostTime = now;
    }
    engine::World* world = GetWorld();
    // Trims the surplus when maxGhosts was lowered while the trail runs. A negative maximum counts
    // as zero.
    while (static_cast<int>(ghosts.size()) > std::max(maxGhosts, 0)) {
        engine::SpriteRenderer* oldest = ghosts.front().Get();
        ghosts.erase(ghosts.begin());
        if (oldest && world) world->DestroyImmediate(oldest->GetObject());
    }
}

void GhostTrail::AddNewGhostToTrail() {
    engine::SpriteRenderer* source = body.Get();
    engine::Object* container = ghostsContainer.Get();
    engine::World* world = GetWorld();
    if (!source || !container || !world) return;
    // Dead references go first, so the count below is of live ghosts and the front is one that can
    // be reused.
    std::erase_if(ghosts, [](const engine::Ref<engine::SpriteRenderer>& g) { return !g; });

    engine::SpriteRenderer* ghost = nullptr;
    if (static_cast<int>(ghosts.size()) < maxGhosts) {
        ghost = world->CreateChild(*container, "Ghost")->AddComponent<engine::SpriteRenderer>();
    } else if (!ghosts.empty()) {
        // At the maximum the oldest ghost is restamped and moves to the back of the list, so a
        // full trail creates no new objects.
        ghost = ghosts.front().Get();
        ghosts.erase(ghosts.begin());
    }
    if (!ghost) return;
    ghosts.emplace_back(ghost);

    ghost->sprite = source->sprite;
    ghost->flipX = source->flipX;
    ghost->flipY = source->flipY;
    ghost->sortingLayerID = source->sortingLayerID;
    ghost->GetObject()->layer = source->GetObject()->layer;
    ghost->sortingOrder = source->sortingOrder + sortingOffset;
    ghost->sharedMaterial = ghostsMaterial ? ghostsMaterial : source->sharedMaterial;
    engine::Transform& t = ghost->GetTransform();
    t.SetLocalScale(source->GetTransform().LossyScale());
    t.SetPosition(source->GetTransform().Position());
    t.SetRotation(source->GetTransform().Rotation());
}

engine::Color GhostTrail::GetGhostTint(int index) const {
    const int n = static_cast<int>(ghosts.size());
    const engine::SpriteRenderer* source = body.Get();
    const float bodyAlpha = source ? source->color.a : 1.0f;
    // With 10 ghosts, index 5 gives 0.5, index 0 gives 0 and the newest gives 0.9.
    const float age = n > 0 ? static_cast<float>(index) / static_cast<float>(n) : 0.0f;
    return {trailTint.r, trailTint.g, trailTint.b, transparencyCurve.Evaluate(bodyAlpha * trailTint.a * age)};
}

void GhostTrail::TintGhosts() {
    const float z = GetTransform().Position().z;
    for (int i = 0; i < static_cast<int>(ghosts.size()); ++i) {
        engine::SpriteRenderer* ghost = ghosts[i].Get();
        if (!ghost) continue;
        ghost->color = GetGhostTint(i);
        engine::Transform& t = ghost->GetTransform();
        t.SetLocalPosition({t.LocalPosition().x, t.LocalPosition().y, z + (i + 1) * 0.01f});
    }
}

void GhostTrail::CopyFrom(const GhostTrail& trail) {
    maxGhosts = trail.maxGhosts;
    delayBetweenGhosts = trail.delayBetweenGhosts;
    trailTint = trail.trailTint;
    ghostsMaterial = trail.ghostsMaterial;
}

void GhostTrail::Describe(engine::TypeBuilder<GhostTrail>& t) {
    t.Field("maxGhosts", &GhostTrail::maxGhosts);
    t.Field("delayBetweenGhosts", &GhostTrail::delayBetweenGhosts);
    t.Field("trailTint", &GhostTrail::trailTint);
    t.Field("sortingOffset", &GhostTrail::sortingOffset);
    t.Field("transparencyCurve", &GhostTrail::transparencyCurve);
    t.Field("body", &GhostTrail::body);
}

}  // namespace morvex
