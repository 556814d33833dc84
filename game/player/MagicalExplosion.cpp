/*
 * Plays a timed burst in which one eased progress value drives the collider's radius, the light
 * and the material's masks. StartExplosion resets and shows the parts, then starts Animate, which
 * calls Apply once a frame, withdraws the collider early, and finally hides the parts and despawns
 * the object or switches it off. A static count of enabled explosions, shared between them, limits
 * how many are lit.
 */
#include "game/player/MagicalExplosion.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/actors/Entity.h"
#include "game/actors/Impact.h"
#include "game/base/Recyclable.h"
#include "game/presentation/LightFX.h"
#include "game/presentation/Sound.h"

namespace morvex {

namespace {

engine::StaticReset resetCount{"MagicalExplosion", [] { MagicalExplosion::currentExplosions = 0; }};

// The burst is drawn on a square reaching `h` each side of its centre, with
// UVs of one per 3 units about the middle: with the mask's scale of
// 1.5 / colliderMaxRadius the lit disc then meets the circle's largest
// radius, and the shader leaves what lies outside the mask dark.
std::shared_ptr<engine::Mesh> Square(float h) {
    auto mesh = std::make_shared<engine::Mesh>();
    // A reach of 1.5 gives UVs from 0 to 1; a reach of 3 gives -0.5 to 1.5.
    const float u = 0.5f + h / 3;
    const float v = 0.5f - h / 3;
    mesh->vertices = {{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}};
    mesh->uv[0] = {{v, v, 0, 0}, {u, v, 0, 0}, {u, u, 0, 0}, {v, u, 0, 0}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    mesh->RecalculateBounds();
    return mesh;
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

void MagicalExplosion::Describe(engine::TypeBuilder<MagicalExplosion>& t) {
    t.Field("meshRenderer", &MagicalExplosion::meshRenderer);
    t.Field("collider", &MagicalExplosion::collider);
    t.Field("light", &MagicalExplosion::light);
    t.Field("impact", &MagicalExplosion::impact);
    t.Field("soundEffect", &MagicalExplosion::soundEffect);
    t.Field("explosionScale", &MagicalExplosion::explosionScale);
    t.Field("colors", &MagicalExplosion::colors);
    t.Field("animationCurve", &MagicalExplosion::animationCurve);
    t.Field("lightIntensityCurve", &MagicalExplosion::lightIntensityCurve);
    t.Field("colliderAdjustment", &MagicalExplosion::colliderAdjustment);
    t.Field("animationDuration", &MagicalExplosion::animationDuration);
    t.Field("maxOffset", &MagicalExplosion::maxOffset);
    t.Field("colliderMaxRadius", &MagicalExplosion::colliderMaxRadius);
    t.Field("lightMaxIntensity", &MagicalExplosion::lightMaxIntensity);
    t.ContentCheck(&MagicalExplosion::CheckContent);
}

void MagicalExplosion::CheckContent(const engine::ContentErrorSink& error) const {
    // Apply divides by this radius to scale the mask.
    if (colliderMaxRadius <= 0) error("colliderMaxRadius", "an explosion needs a largest radius above 0");
}

void MagicalExplosion::OnEnable() {
    ++currentExplosions;
    // This one is already counted, so with two others enabled it is the third and stays unlit. The
    // choice is not made again when others end.
    if (LightFX* l = light.Get()) l->SetEnabled(currentExplosions < 3);
}

void MagicalExplosion::OnDisable() {
    --currentExplosions;
    isExploding = false;
}

void MagicalExplosion::SetEntity(Entity* entity) {
    if (Impact* i = impact.Get()) i->sender = entity;
}

void MagicalExplosion::CopyFrom(const MagicalExplosion& other) {
    colors = other.colors;
    animationCurve = other.animationCurve;
    lightIntensityCurve = other.lightIntensityCurve;
    colliderAdjustment = other.colliderAdjustment;
    colliderMaxRadius = other.colliderMaxRadius;
    lightMaxIntensity = other.lightMaxIntensity;
    animationDuration = other.animationDuration;
    // Settings are copied into this object's own components, and only where both sides have one;
    // the references themselves stay.
    if (Impact* mine = impact.Get(); mine && other.impact) mine->CopyFrom(*other.impact);
    if (LightFX* mine = light.Get(); mine && other.light) mine->CopyFrom(*other.light);
    if (Sound* mine = soundEffect.Get(); mine && other.soundEffect) mine->CopyFrom(*other.soundEffect);
}

void MagicalExplosion::StartExplosion() {
    const float s = explosionScale;
    GetTransform().SetLocalScale({s, s, s});
    if (Sound* sound = soundEffect.Get()) sound->Play();
    // An animation still running from an earlier start would hide and despawn the new burst at its
    // own end.
    StopAllRoutines();
    ShowExplosion();
    isExploding = true;
    progress = 0;
    StartRoutine(Animate(colliderMaxRadius, maxOffset, animationDuration));
}

void MagicalExplosion::ShowExplosion() {
    engine::Renderer* r = meshRenderer.Get();
    const float reach = std::max(1.5f, colliderMaxRadius);
    // The square only grows: a reused object with a smaller radius keeps its larger mesh, whose
    // surplus the mask leaves dark. A radius of 1 still gets a reach of 1.5, a radius of 4 gets 4.
    if (auto* mesh = dynamic_cast<engine::MeshRenderer*>(r); mesh && (!mesh->mesh || meshReach_ < reach)) {
        mesh->mesh = Square(reach);
        meshReach_ = reach;
    }
    if (r && colors.size() == 3) {
        engine::Material* m = r->GetMaterial();
        m->SetColor("_Layer1Color", colors[0]);
        m->SetColor("_Layer2Color", colors[1]);
        m->SetColor("_Layer3Color", colors[2]);
    }
    LightFX* l = light.Get();
    // Zeroed before the parts are switched on, so no light or radius left from the last burst
    // shows.
    if (l) l->intensity = 0;
    SetRadius(0);
    if (l && l->GetObject() != GetObject()) l->GetObject()->SetActive(true);
    if (r && r->GetObject() != GetObject()) r->GetObject()->SetActive(true);
    ShowCollider(true);
}

void MagicalExplosion::HideExplosion() {
    // A part on this same object is left alone, since deactivating it would switch off the
    // explosion itself before Animate has finished.
    if (LightFX* l = light.Get(); l && l->GetObject() != GetObject()) l->GetObject()->SetActive(false);
    if (engine::Renderer* r = meshRenderer.Get(); r && r->GetObject() != GetObject()) r->GetObject()->SetActive(false);
    ShowCollider(false);
}

void MagicalExplosion::ShowCollider(bool show) {
    engine::CircleCollider2D* c = collider.Get();
    if (!c) return;
    if (c->GetObject() == GetObject())
        c->SetEnabled(show);
    else
        c->GetObject()->SetActive(show);
}

void MagicalExplosion::SetRadius(float radius) {
    // A shape of radius 0 is degenerate: the smallest one stands for it.
    if (engine::CircleCollider2D* c = collider.Get()) c->SetRadius(std::max(radius, 0.001f));
}

engine::Routine MagicalExplosion::Animate(float radius, float offset, float duration) {
    float elapsed = 0;
    bool colliderShown = true;
    while (elapsed < duration) {
        co_await engine::EndOfFrame{};
        elapsed += engine::Time::DeltaTime();
        // The last step can pass 1: with a duration of 0.5, an elapsed 0.48 plus a frame of 0.03
        // gives 1.02.
        progress = duration > 0 ? elapsed / duration : 0;
        Apply(animationCurve.Evaluate(progress), radius, offset);
        // Measured on time, not on the eased value: a burst of 0.4 seconds loses its collider just
        // after 0.2.
        if (colliderShown && progress > 0.5f) {
            colliderShown = false;  // damage only in the first half
            ShowCollider(false);
        }
    }
    isExploding = false;
    HideExplosion();
    if (Recyclable* pooled = GetComponent<Recyclable>())
        pooled->ForceDespawn();
    else
        GetObject()->SetActive(false);
}

void MagicalExplosion::Apply(float p, float radius, float offset) {
    // The value has already been through animationCurve, and the collider and light each bend it
    // again with their own curve. With a radius of 4, an adjustment of 0.8 gives 3.2.
    SetRadius(Lerp(0, radius, colliderAdjustment.Evaluate(p)));
    if (LightFX* l = light.Get()) l->intensity = Lerp(0, lightMaxIntensity, lightIntensityCurve.Evaluate(p));
    engine::Renderer* r = meshRenderer.Get();
    if (!r) return;
    engine::Material* m = r->GetMaterial();
    m->SetTextureOffset("_WaveMask", {0, Lerp(1, offset, p)});
    // The offset keeps the mask centred. A radius of 3 gives a scale of 0.5 and an offset of 0.25,
    // so the square's UVs of -0.5 and 1.5 land on 0 and 1, the mask's edges.
    const float s = 1.5f / radius;
    m->SetTextureScale("_Mask", {s, s});
    m->SetTextureOffset("_Mask", {(s - 1) * -0.5f, (s - 1) * -0.5f});
}

}  // namespace morvex
