#include "game/player/MagicalExplosion.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/actors/Entity.h"
#include "game/actors/Impact.h"
#include "game/base/Recyclable.h"
#include "game/base/Recycler.h"

namespace morvex {

void MagicalExplosion::Describe(engine::TypeBuilder<MagicalExplosion>& t) {
    t.Field("colliderMaxRadius", &MagicalExplosion::colliderMaxRadius);
    t.Field("maxOffset", &MagicalExplosion::maxOffset);
    t.Field("animationDuration", &MagicalExplosion::animationDuration);
    t.Field("impact", &MagicalExplosion::impact);
    t.Field("circleCollider", &MagicalExplosion::circleCollider);
    t.Field("waveMask", &MagicalExplosion::waveMask);
}

void MagicalExplosion::SetEntity(Entity* entity) {
    if (Impact* i = impact.Get()) i->sender = entity;
}

void MagicalExplosion::StartExplosion() {
    StopAllRoutines();
    isExploding = true;
    Apply(0, colliderMaxRadius, maxOffset);
    StartRoutine(Expand(colliderMaxRadius, maxOffset, animationDuration));
}

engine::Routine MagicalExplosion::Expand(float radius, float offset, float duration) {
    float elapsed = 0;
    while (elapsed < duration) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::DeltaTime();
        Apply(std::min(1.f, duration > 0 ? elapsed / duration : 1.f), radius, offset);
    }
    isExploding = false;
    Recyclable* pooled = GetComponent<Recyclable>();
    if (pooled)
        pooled->ForceDespawn();
    else
        GetObject()->SetActive(false);
}

void MagicalExplosion::Apply(float t, float radius, float offset) {
    // A shape of radius 0 is degenerate: the smallest one stands for it.
    if (engine::CircleCollider2D* c = circleCollider.Get()) c->SetRadius(std::max(radius * t, 0.001f));
    engine::Renderer* r = waveMask.Get();
    if (!r) return;
    // The art scales with the collider: it is drawn at a radius of 1.
    r->GetTransform().SetLocalScale({radius * t, radius * t, 1});
    r->GetMaterial()->SetTextureOffset("_MainTex", {0, 1 + (offset - 1) * t});
}

void MagicalExplosion::OnDisable() { isExploding = false; }

}  // namespace morvex
