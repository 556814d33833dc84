/*
 * Drives a portal's look and life from the events of the components beside it. The gauge, entity
 * and recyclable are looked up on wake, hooked on enable and unhooked on disable. Draining the
 * gauge shows the selected look, death announces the selection and restores the entity, and a
 * despawn takes the portal off the manager's hands. All look changes end in the interior and
 * spiral materials, the ring and the halo, and ResetPortal is the common way back to the
 * unselected state.
 */
#include "game/runs/Portal.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/actors/DarknessManager.h"
#include "game/actors/Entity.h"
#include "game/base/Recyclable.h"
#include "game/runs/GameWorld.h"
#include "game/runs/PortalsManager.h"

namespace morvex {

void Portal::Describe(engine::TypeBuilder<Portal>& t) {
    t.Field("transition", &Portal::transition);
    t.Field("destination", &Portal::destination);
    t.Field("source", &Portal::source);
    t.Field("rotationSpeed", &Portal::rotationSpeed);
    t.Field("spawnFX", &Portal::spawnFX);
    t.Field("circle", &Portal::circle);
    t.Field("haloFX", &Portal::haloFX);
    t.Field("interior", &Portal::interior);
    t.Field("spiral", &Portal::spiral);
    t.Field("light", &Portal::light);
    t.Field("baseTint", &Portal::baseTint);
    t.Field("selectedTint", &Portal::selectedTint);
    t.Field("particles", &Portal::particles);
    t.Field("transitionCurve", &Portal::transitionCurve);
    t.Field("normalCircle", &Portal::normalCircle);
    t.Field("selectedCircle", &Portal::selectedCircle);
    t.Field("transitionDuration", &Portal::transitionDuration);
    t.Field("fadeOutDuration", &Portal::fadeOutDuration);
    t.Field("lightsFade", &Portal::lightsFade);
    t.Field("cameraDistance", &Portal::cameraDistance);
    t.Field("reverse", &Portal::reverse);
    t.Field("isOneWay", &Portal::isOneWay);
    t.Field("wentThrough", &Portal::wentThrough);
}

namespace {

// A unit quad centred on its object, uv 0..1: the object's scale sizes it.
std::shared_ptr<engine::Mesh> Quad() {
    // Built on first use and shared by every portal, so changing its vertices would change them
    // all.
    static const std::shared_ptr<engine::Mesh> quad = [] {
        auto m = std::make_shared<engine::Mesh>();
        m->vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
        m->uv[0] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}, {0, 1, 0, 0}};
        m->indices = {0, 1, 2, 0, 2, 3};
        m->RecalculateBounds();
        return m;
    }();
    return quad;
}

void GiveQuad(engine::Renderer* renderer) {
    // A mesh already set is kept. A null renderer, or one of another kind, fails the cast and is
    // left alone.
    if (auto* mesh = dynamic_cast<engine::MeshRenderer*>(renderer); mesh && !mesh->mesh) mesh->mesh = Quad();
}

}  // namespace

void Portal::OnWake() {
    // Content cannot author meshes: the interior and the spiral are quads.
    GiveQuad(interior.Get());
    GiveQuad(spiral.Get());
    // Any of the three may be absent, so every later use checks for null.
    darkness = GetObject()->GetComponent<DarknessManager>();
    entity = GetObject()->GetComponent<Entity>();
    recyclable = GetObject()->GetComponent<Recyclable>();
}

void Portal::OnEnable() {
    if (engine::SpriteRenderer* ring = circle.Get()) {
        ring->color = engine::Color::White();
        ring->sprite = normalCircle;
    }
    if (DarknessManager* gauge = darkness.Get()) gauge->onDepleted.Add(this, &Portal::OnDepleted);
    if (Entity* e = entity.Get()) e->onDeathEvent.Add(this, &Portal::OnDies);
    if (Recyclable* r = recyclable.Get()) r->onDespawnedEvent.Add(this, &Portal::OnDespawn);
    // The reset reads `baseTint` when it runs, so a destination set in the meantime shows its own
    // tint. A blend or fade set within that delay is overwritten.
    InvokeKey("ResetPortal", [this] { ResetPortal(); }, 0.01f);
}

// Mirrors the hooks of OnEnable one for one. A pooled portal is enabled again and again, and a
// handler left behind would outlast its life.
void Portal::OnDisable() {
    if (DarknessManager* gauge = darkness.Get()) gauge->onDepleted.Remove(this, &Portal::OnDepleted);
    if (Entity* e = entity.Get()) e->onDeathEvent.Remove(this, &Portal::OnDies);
    if (Recyclable* r = recyclable.Get()) r->onDespawnedEvent.Remove(this, &Portal::OnDespawn);
}

void Portal::OnFrame() {
    if (engine::Object* fx = spawnFX.Get()) {
        engine::Transform& tr = fx->GetTransform();
        engine::Vector3 angles = tr.LocalEulerAngles();
        // Scaled by the frame time, so the speed does not depend on the frame rate: 90 degrees a
        // second over a 0.02 s frame adds 1.8 degrees.
        angles.z += rotationSpeed * engine::Time::DeltaTime();
        tr.SetLocalEulerAngles(angles);
    }
}

engine::Material* Portal::InteriorMaterial() const {
    engine::Renderer* r = interior.Get();
    return r ? r->GetMaterial() : nullptr;
}

engine::Material* Portal::SpiralMaterial() const {
    engine::Renderer* r = spiral.Get();
    return r ? r->GetMaterial() : nullptr;
}

uint64_t Portal::SpawnLife() const {
    const Recyclable* r = recyclable.Get();
    return r ? r->SpawnLife() : 0;
}

void Portal::SetInteriorTexture(std::shared_ptr<engine::Texture> texture) {
    if (engine::Material* m = InteriorMaterial()) m->SetTexture("_MainTex", std::move(texture));
}

// White on "_Color" undoes an earlier Fade with fadeInterior, which the closing Fade(0, false)
// would not, as it touches only the mask. The tint is written before that Fade because Fade then
// sets the spiral's alpha on top of it.
void Portal::ResetPortal() {
    if (engine::Material* m = InteriorMaterial()) {
        m->SetColor("_BorderColor", baseTint);
        m->SetColor("_Color", engine::Color::White());
    }
    if (engine::Material* m = SpiralMaterial()) m->SetColor("_Tint", baseTint);
    PreviewBlend(0);
    Fade(0, false);
}

void Portal::PreviewBlend(float blend) {
    if (engine::Material* m = InteriorMaterial()) m->SetFloat("_PreviewBlend", std::clamp(blend, 0.0f, 1.0f));
}

// 0 shows the portal in full and 1 hides it; values outside are clamped. At 0.25 the spiral's
// alpha is 0.75 and the halo's 0.225.
void Portal::Fade(float transparency, bool fadeInterior) {
    const float t = std::clamp(transparency, 0.0f, 1.0f);
    const bool hidden = PortalsManager::HasInstance() && PortalsManager::Instance() && PortalsManager::Instance()->hideDestinationInPortal;
    if (!hidden)
        if (engine::Material* m = SpiralMaterial()) {
            // The tint is read back so that only its alpha changes and the base or selected colour
            // survives the fade.
            engine::Color tint = m->GetColor("_Tint");
            tint.a = 1 - t;
            m->SetColor("_Tint", tint);
        }
    if (engine::Material* m = InteriorMaterial()) {
        // Only one of the two properties is written; the other keeps its last value. Switching
        // modes midway therefore combines both.
        if (fadeInterior)
            m->SetColor("_Color", engine::Color{1, 1, 1, 1 - t});
        else
            m->SetFloat("_MaskFade", t);
    }
    if (engine::SpriteRenderer* halo = haloFX.Get()) halo->color.a = 0.3f - 0.3f * t;
}

void Portal::SetSourceAndDestination(GameWorld* from, GameWorld* to) {
    source = from;
    destination = to;
    // Without a destination the former tint, light, particles and preview stay.
    if (to) {
        baseTint = to->portalColor;
        if (engine::Light* l = light.Get()) l->color = to->portalAddLightColor;
        // Halfway between the portal colour and white, so a red of 0.2 becomes 0.6.
        if (engine::ParticleSystem* p = particles.Get())
            p->startColor = engine::Color{(1 + to->portalColor.r) / 2, (1 + to->portalColor.g) / 2, (1 + to->portalColor.b) / 2,
                                          (1 + to->portalColor.a) / 2};
        if (engine::Material* m = InteriorMaterial())
            m->SetTexture("_PreviewTex", to->portalPreview.empty() ? nullptr : engine::Texture::Load(to->portalPreview));
    }
    // Must follow the new `baseTint`, which it copies to the border and the spiral.
    ResetPortal();
    PreviewBlend(0);
}

// Lasts until the next ResetPortal. The spiral takes the alpha of `selectedTint` as well,
// replacing one set by a fade.
void Portal::OnDepleted(GaugeManager*) {
    if (engine::SpriteRenderer* ring = circle.Get()) ring->sprite = selectedCircle;
    if (engine::Material* m = InteriorMaterial()) m->SetColor("_BorderColor", selectedTint);
    if (engine::Material* m = SpiralMaterial()) m->SetColor("_Tint", selectedTint);
}

void Portal::OnDies(Entity*) {
    // Raised first, so handlers still find the entity dead and the portal in its selected look. A
    // blend or fade they set directly on this portal is undone by the ResetPortal below.
    onSelected.Invoke(this);
    if (engine::SpriteRenderer* ring = circle.Get()) ring->sprite = normalCircle;
    if (Entity* e = entity.Get()) {
        e->Reset();
        // Set after Reset, so the flag ends up true whatever Reset does to it.
        e->preventAutoDespawn = true;
    }
    ResetPortal();
}

// With no manager around, a despawn needs nothing more.
void Portal::OnDespawn(Recyclable*) {
    if (PortalsManager::HasInstance())
        if (PortalsManager* portals = PortalsManager::Instance()) portals->RemovePortal(this, false);
}

void Portal::FadeOutAndRemove(float, bool removePortal) {
    // A portal that is already inactive is neither despawned nor queued for removal.
    if (!GetObject()->ActiveInHierarchy()) return;
    PortalsManager* portals = PortalsManager::HasInstance() ? PortalsManager::Instance() : nullptr;
    // Read before the despawn, so the number belongs to the life that is ending. The manager
    // compares it later to tell this life from a new one.
    const uint64_t life = SpawnLife();
    if (Entity* e = entity.Get()) e->Despawn(false);
    // The removal outlives the portal's object, which the despawn deactivates:
    // it waits on the manager, and skips a portal that came out of the pool again.
    if (removePortal && portals) portals->RemovePortalLater(this, life, 1);
}

}  // namespace morvex
