/*
 * Turns contacts of two trigger zones into repel events and keeps the object on its caster.
 * Enabling resets what the last use left behind and starts the routine that switches the zones;
 * the impacts then call OnDamages, which works out distance and angle and raises the events. Model
 * values reach colours, light damages and zone sizes through ApplyModel, while the caster set by
 * SetEntity serves as sender, as position and as origin of the distance.
 */
#include "game/player/LightRepel.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/Entity.h"
#include "game/actors/Impact.h"
#include "game/base/Recyclable.h"
#include "game/player/RepelModel.h"
#include "game/presentation/SpecialFX.h"

namespace morvex {

namespace {
engine::StaticReset resetLightRepel{"LightRepel.onActive", [] { LightRepel::onActive.Clear(); }};

// The entity must not be null. One without a centre point is measured from its object's own
// position.
engine::Vector3 CentreOf(const Entity* e) {
    const engine::Object* at = e->CenterPoint() ? e->CenterPoint() : e->GetObject();
    return at->GetTransform().Position();
}

void SetUniformScale(engine::Collider* collider, float scale) {
    if (collider) collider->GetTransform().SetLocalScale({scale, scale, scale});
}

void SetColliderOn(const engine::Ref<engine::Collider>& collider, bool on) {
    if (engine::Collider* c = collider.Get()) c->SetEnabled(on);
}
}  // namespace

void LightRepel::Describe(engine::TypeBuilder<LightRepel>& t) {
    t.Field("recyclable", &LightRepel::recyclable);
    t.Field("lightImpact", &LightRepel::lightImpact);
    t.Field("strongImpact", &LightRepel::strongImpact);
    t.Field("model", &LightRepel::model);
    t.Field("lightCollider", &LightRepel::lightCollider);
    t.Field("strongCollider", &LightRepel::strongCollider);
    t.Field("sigils", &LightRepel::sigils);
    t.Field("light", &LightRepel::light);
    t.Field("repelRenderers", &LightRepel::repelRenderers);
    t.Field("repelColor", &LightRepel::repelColor);
    t.Field("repelCollisionDuration", &LightRepel::repelCollisionDuration);
    t.Field("radiusFactor", &LightRepel::radiusFactor);
}

// ---------------------------------------------------------------------------
// life

void LightRepel::OnEnable() {
    if (Recyclable* r = recyclable.Get()) {
        // OnDisable leaves this listener in place, so a pooled object enabled again must remove it
        // first or onDespawn would be raised twice.
        r->onDespawnedEvent.Remove(this, &LightRepel::OnRecycled);
        r->onDespawnedEvent.Add(this, &LightRepel::OnRecycled);
    }
    ListenToImpacts(true);
    for (Impact* impact : {lightImpact.Get(), strongImpact.Get()})
        if (impact) impact->Reset();
    strongRepelEntities.clear();
    // Off and on again: the zone's contacts start afresh for this repel.
    SetColliderOn(lightCollider, false);
    SetColliderOn(lightCollider, true);
    StartRoutine(ColliderRoutine());
    onActive.Invoke();
}

void LightRepel::OnDisable() { ListenToImpacts(false); }

void LightRepel::OnRecycled(Recyclable*) { onDespawn.Invoke(); }

void LightRepel::ListenToImpacts(bool listen) {
    for (Impact* impact : {lightImpact.Get(), strongImpact.Get()}) {
        if (!impact) continue;
        // Each impact has one callback slot, so assigning it again replaces the old one. The
        // callback captures this, which is why OnDisable empties it.
        if (listen)
            impact->onDamages = [this](Entity* touched, std::vector<Damage>& damages) { OnDamages(touched, damages); };
        else
            impact->onDamages = nullptr;
    }
}

engine::Routine LightRepel::ColliderRoutine() {
    // specialFX, repelColor and the light zone's scale are read only after this wait, so a
    // SetModel call made in the frame of enabling still counts.
    co_await engine::EndOfFrame{};
    if (Recyclable* fx = specialFX.Get()) {
        const engine::Collider* c = lightCollider.Get();
        // The x axis is enough because SetRadius scales all three alike. A light zone scaled to 3
        // gives an effect of scale 3; without a collider it is 1.
        const float scale = c ? c->GetTransform().LocalScale().x : 1;
        SpecialFX::Spawn(fx, GetObject(), scale, repelColor);
    }
    SetColliderOn(strongCollider, true);
    co_await engine::EndOfFrame{};
    SetColliderOn(lightCollider, true);
    SetColliderOn(strongCollider, false);
    co_await engine::WaitSeconds{repelCollisionDuration};
    SetColliderOn(lightCollider, false);
    SetColliderOn(strongCollider, false);
}

void LightRepel::OnFrame() {
    Entity* caster = entity.Get();
    // An inactive caster counts as gone here: the repel keeps its last position.
    if (!caster || !caster->GetObject()->ActiveInHierarchy()) return;
    GetTransform().SetPosition(CentreOf(caster));
}

// ---------------------------------------------------------------------------
// set-up

void LightRepel::SetEntity(Entity* caster) {
    entity = caster;
    for (Impact* impact : {lightImpact.Get(), strongImpact.Get()})
        if (impact) impact->sender = caster;
}

void LightRepel::SetModel(const RepelModel* m) {
    RepelModel* own = model.Get();
    // Values are copied into the object's own model because LerpWithModel writes into it; sharing
    // m would let a blend change the caller's model. With null, the own model is simply applied
    // again.
    if (m && own) own->CopyFrom(*m);
    ApplyModel();
}

void LightRepel::LerpWithModel(const RepelModel& m, float t) {
    // The own model is both start and result, so repeated calls add up: each starts from the
    // previous blend, not from the model first set.
    if (RepelModel* own = model.Get()) own->ApplyLerp(*own, m, t);
    ApplyModel();
}

void LightRepel::ApplyModel() {
    const RepelModel* m = model.Get();
    if (!m) return;
    SetColors(m->sigilsColor, m->repelColor);
    SetLightDamages(m->lightDamages);
    SetRadius(m->lightRadius, m->strongRadius);
    specialFX = m->specialFX;
}

void LightRepel::SetColors(engine::Color sigilsColor, engine::Color color) {
    if (engine::SpriteRenderer* s = sigils.Get()) s->color = sigilsColor;
    repelColor = color;
    for (auto& r : repelRenderers)
        if (r) r->color = color;
    if (engine::Light* l = light.Get()) l->color = color;
}

void LightRepel::SetLightDamages(const std::vector<Damage>& damages) {
    if (Impact* impact = lightImpact.Get()) impact->damages = Damage::Copy(damages);
}

void LightRepel::SetRadius(float lightRadius, float strongRadius) {
    // With a radius of 2 and a radiusFactor of 1.5 the zone's scale is 3 on each axis.
    SetUniformScale(lightCollider.Get(), lightRadius * radiusFactor);
    SetUniformScale(strongCollider.Get(), strongRadius * radiusFactor);
}

// ---------------------------------------------------------------------------
// hits

bool LightRepel::IsStrongRepelled(const Entity* e) const {
    return std::any_of(strongRepelEntities.begin(), strongRepelEntities.end(), [e](const engine::Ref<Entity>& s) { return s.Get() == e; });
}

void LightRepel::OnDamages(Entity* touched, std::vector<Damage>& damages) {
    if (!touched || touched->repelFactor == 0) return;
    const engine::Vector3 centre = CentreOf(touched);
    const float side = (centre + engine::Vector3(0, 0.5f, 0) - GetTransform().Position()).x;
    const Entity* caster = entity.Get();
    const engine::Vector3 from = caster ? CentreOf(caster) : GetTransform().Position();
    // Measured in the x-y plane from the caster's centre, or from the repel's position without a
    // caster; depth is ignored. Centres at (0, 0) and (3, 4) give 5.
    const float distance = glm::length(engine::Vector2(centre.x - from.x, centre.y - from.y));
    engine::Random& random = engine::Random::Global();
    // The sign follows the side of the repel the entity is on: at x 2 with the repel at x 5, side
    // is -3 and the angle falls between -60 and -30. A side of exactly 0 counts as negative.
    // Distance and angle are worked out once and shared by all damages of this touch.
    const float angle = side > 0 ? random.Range(30.0f, 60.0f) : random.Range(-60.0f, -30.0f);
    // A listener may destroy the repel or the entity, so both are checked again before each
    // damage.
    engine::Ref<LightRepel> self(this);
    engine::Ref<Entity> alive(touched);
    // Copies: a listener may change the list it was reached from.
    const std::vector<Damage> list = damages;
    for (const Damage& d : list) {
        if (!self || !alive) return;
        if (d.type == "LightRepel" || d.type == "StrongRepel") {
            touched->Unfreeze(0);
            // The event is raised before the entity is recorded, so the first strong hit gets
            // through and later light or strong ones do not. They still unfreeze the entity. A
            // "LightRepel" damage listed ahead of a "StrongRepel" one means two reports.
            if (!IsStrongRepelled(touched)) onRepelEntity.Invoke(touched, d, distance, angle);
            if (d.type == "StrongRepel" && !IsStrongRepelled(touched)) strongRepelEntities.emplace_back(touched);
        } else if (d.type == "Earth") {
            // Earth damage skips the strong-hit record and does not unfreeze, so each entry is
            // reported.
            onEarthRepel.Invoke(touched, d, distance, angle);
        }
    }
}

}  // namespace morvex
