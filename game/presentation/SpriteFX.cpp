/*
 * Draws a sprite or mesh through a quad of its own and keeps that quad's mesh, material and look
 * up to date, alone or as head of a group of child effects. Most adjustable values exist twice:
 * the underscored field is current, the plain one is what was last noted, and a difference starts
 * a countdown. CheckChanges does the work when a countdown stands at 1, then passes the update to
 * the children, which read shared values from the top of their parent chain. Enable has to come
 * first, because it syncs the pairs and builds the quad.
 */
#include "game/presentation/SpriteFX.h"

#include <functional>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/presentation/AmbiantFX.h"
#include "game/presentation/FXManager.h"
#include "game/presentation/LightFX.h"
#include "game/presentation/QuadFX.h"
#include "game/presentation/QuadFXRenderer.h"
#include "game/presentation/SpriteFXQuad.h"

namespace morvex {

namespace {

// Deep enough for any authored hierarchy; stops a parent cycle from hanging a lookup.
constexpr int kMaxParentDepth = 64;

}  // namespace

// ===========================================================================
// properties

SpriteFX* SpriteFX::Root() {
    SpriteFX* root = this;
    // An effect with no parent, or one that is its own parent, is the root. In a cycle the loop
    // simply runs out and returns whichever effect it has reached.
    for (int i = 0; i < kMaxParentDepth; ++i) {
        SpriteFX* up = root->parent.Get();
        if (!up || up == root) break;
        root = up;
    }
    return root;
}

const SpriteFX* SpriteFX::Root() const { return const_cast<SpriteFX*>(this)->Root(); }

// Zero means nothing is pending, and a pending update can only be brought forward. With 5 pending,
// a request for 2 gives 2, while a request for 8 or 0 leaves 5. The setters rely on this when they
// pass 0 for an unchanged value.
void SpriteFX::Schedule(int& countdown, int frames) {
    if (countdown == 0)
        countdown = frames;
    else if (frames > 0 && frames < countdown)
        countdown = frames;
}

// Reads go to the root, so a child effect reports its topmost parent's value. Writes go to this
// effect's own pair and show through the getter only while it is its own root. The pairs below
// work the same way unless noted.
float SpriteFX::Hue() const { return Root()->_hue; }
void SpriteFX::Hue(float value) {
    // The comparison is with the plain copy, not with _hue. CheckChanges passes _hue itself, so a
    // value written straight into that field is still noticed.
    UpdateEffectsAtFrame(value != hue ? FXManager::lowFXUpdateFrames : 0);
    _hue = hue = value;
}

float SpriteFX::Saturation() const { return Root()->_saturation; }
void SpriteFX::Saturation(float value) {
    UpdateEffectsAtFrame(value != saturation ? FXManager::lowFXUpdateFrames : 0);
    _saturation = saturation = value;
}

float SpriteFX::Luminosity() const { return Root()->_luminosity; }
void SpriteFX::Luminosity(float value) {
    UpdateEffectsAtFrame(value != luminosity ? FXManager::highFXUpdateFrames : 0);
    _luminosity = luminosity = value;
}

float SpriteFX::Fill() const { return Root()->_fill; }
void SpriteFX::Fill(float value) {
    UpdateEffectsAtFrame(value != fill ? FXManager::highFXUpdateFrames : 0);
    _fill = fill = value;
}

engine::Color SpriteFX::SelfLight() const { return Root()->_light; }
void SpriteFX::SelfLight(engine::Color value) {
    UpdateEffectsAtFrame(value != light ? FXManager::highFXUpdateFrames : 0);
    _light = light = value;
}

engine::Color SpriteFX::SelfIllumin() const { return Root()->_selfIllumin; }
void SpriteFX::SelfIllumin(engine::Color value) {
    UpdateEffectsAtFrame(value != selfIllumin ? FXManager::highFXUpdateFrames : 0);
    _selfIllumin = selfIllumin = value;
}

engine::Color SpriteFX::Tint() const { return Root()->_tint; }
void SpriteFX::Tint(engine::Color value) {
    UpdateEffectsAtFrame(value != tint ? FXManager::highFXUpdateFrames : 0);
    _tint = tint = value;
}

void SpriteFX::SelfTint(engine::Color value) {
    UpdateEffectsAtFrame(value != selfTint ? FXManager::highFXUpdateFrames : 0);
    _selfTint = selfTint = value;
}

void SpriteFX::LightSensibility(float value) {
    UpdateEffectsAtFrame(value != lightSensibility ? FXManager::lowFXUpdateFrames : 0);
    _lightSensibility = lightSensibility = value;
}

void SpriteFX::AddLightSensibility(float value) {
    // Only the added lights depend on this value, so the main effects countdown is left alone.
    UpdateAddLightsAtFrame(value != addLightSensibility ? FXManager::lowFXUpdateFrames : 0);
    _addLightSensibility = addLightSensibility = value;
}

bool SpriteFX::ReceiveLights() const {
    // The manager's switch overrides every effect's own setting; the root's flag counts only while
    // light calculation is on.
    if (!FXManager::CalculateLights()) return false;
    return Root()->_receiveLights;
}
void SpriteFX::ReceiveLights(bool value) {
    UpdateAllAtFrame(value != receiveLights ? FXManager::lowFXUpdateFrames : 0);
    _receiveLights = receiveLights = value;
}

// Unlike most getters here, this one starts from the effect's own flag and not the root's; the
// manager has the last word.
bool SpriteFX::SimpleLighting() const { return FXManager::SimpleLighting(_simpleLighting); }
void SpriteFX::SimpleLighting(bool value) {
    UpdateAllAtFrame(value != simpleLighting ? FXManager::highFXUpdateFrames : 0);
    _simpleLighting = simpleLighting = value;
}

bool SpriteFX::Preview() const { return Root()->_preview; }
void SpriteFX::Preview(bool value) {
    UpdateEffectsAtFrame(value != preview ? FXManager::highFXUpdateFrames : 0);
    _preview = preview = value;
}

void SpriteFX::OverrideChildren(bool value) {
    // Rebuilding the child list walks the hierarchy, so an unchanged value stops here. Otherwise
    // InitChildren either attaches the children or lets them go, depending on the new value.
    if (value == overrideChildren) return;
    _overrideChildren = overrideChildren = value;
    InitChildren();
}

// Marks the current values as already noted, so that setters called afterwards with the same
// values schedule nothing. Enable uses this because it requests a full update itself.
void SpriteFX::UpdateValues() {
    hue = _hue;
    saturation = _saturation;
    fill = _fill;
    luminosity = _luminosity;
    selfIllumin = _selfIllumin;
    light = _light;
    tint = _tint;
    selfTint = _selfTint;
    lightSensibility = _lightSensibility;
    addLightSensibility = _addLightSensibility;
    overrideChildren = _overrideChildren;
    receiveLights = _receiveLights;
    simpleLighting = _simpleLighting;
    preview = _preview;
}

// ===========================================================================
// scheduling

void SpriteFX::UpdateAllAtFrame(int frames) {
    UpdateEffectsAtFrame(frames);
    UpdateAddLightsAtFrame(frames);
}
void SpriteFX::UpdateEffectsAtFrame(int frames) { Schedule(updateEffectsRemainingFrame, frames); }
void SpriteFX::UpdateAddLightsAtFrame(int frames) { Schedule(updateAddLightsRemainingFrame, frames); }
void SpriteFX::ClearUpdate() { updateEffectsRemainingFrame = updateAddLightsRemainingFrame = 0; }

void SpriteFX::OnMainLightsUpdate() { UpdateEffectsAtFrame(FXManager::highFXUpdateFrames); }
void SpriteFX::OnAmbiantUpdate() { UpdateEffectsAtFrame(FXManager::highFXUpdateFrames); }
void SpriteFX::OnAddLightsUpdate() { UpdateAddLightsAtFrame(FXManager::highFXUpdateFrames); }

// ===========================================================================
// lifecycle

void SpriteFX::OnStart() {
    // The bake an editor would have stored with the scene.
    if (FXManager::IsPlaying()) Bake();
}

// Enable leaves both countdowns at 1, so the CheckChanges that follows does the whole update at
// once instead of some frames later.
void SpriteFX::Bake() {
    Enable();
    CheckChanges();
}

void SpriteFX::Enable() {
    UpdateValues();
    // Forgetting the sprite makes a later UpdateRenderer(false) see a change even if the same
    // sprite is still assigned.
    currentSprite = nullptr;
    // During play a quad that survived Disable(false) is refreshed in place; in every other case
    // Init builds the setup anew.
    if (FXManager::IsPlaying() && currentQuad)
        UpdateRenderer(true);
    else
        Init();
    UpdateLighting();
    // Set directly, not through Schedule, because Init can return early or find no renderer and so
    // leave the countdowns untouched.
    updateEffectsRemainingFrame = 1;
    updateAddLightsRemainingFrame = 1;
}

void SpriteFX::Init() {
    if (!FXManager::IsActivated() && !Preview()) return;
    engine::SpriteRenderer* sprite = spriteRenderer.Get();
    engine::MeshRenderer* mesh = meshRenderer.Get();
    if (sprite || mesh) {
        if (sprite) {
            sprite->SetEnabled(false);
            // The old quad must go before CreateQuadObject overwrites the reference to it. The
            // source sprite stays hidden, since a new quad is about to take its place.
            RemoveQuad(false);
            CreateQuadObject();
        } else {
            // Saved once only. After the first pass this renderer holds the generated mesh and
            // shared material, and a second save would lose the originals that RemoveQuad puts
            // back.
            if (!originalMaterial && !originalMesh) {
                originalMaterial = mesh->sharedMaterial;
                originalMesh = mesh->mesh;
            }
            quadRenderer = mesh;
        }
        UpdateRenderer(true);
    }
    // Runs without a renderer too, so an object that draws nothing can still control a group of
    // child effects.
    InitChildren();
}

void SpriteFX::CreateQuadObject() {
    quads.clear();
    currentSprite = nullptr;
    engine::World* world = GetWorld();
    if (!world) return;
    engine::Object* quad = world->CreateChild(*GetObject(), "SpriteFX");
    engine::Transform& t = quad->GetTransform();
    // No offset and unit scale keep the quad exactly over the object it stands in for.
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    t.SetLocalScale({1, 1, 1});
    quad->layer = GetObject()->layer;
    quad->tag = GetObject()->tag;
    auto* renderer = quad->AddComponent<QuadFXRenderer>();
    auto* quadFX = quad->AddComponent<QuadFX>();
    quadFX->parent = this;
    quadFX->id = engine::Random::Global().Range(0, 1000000);
    quadFX->hiddenInHierarchy = true;
    quadObject = quad;
    quadRenderer = renderer;
    // Matches the unrotated new quad. If the sprite is flipped, UpdateRenderer then sees a
    // difference and turns the quad.
    flipX = flipY = false;
    if (debug) engine::Log::Info("Quad Renderer init : " + quad->Path() + " (QuadFXRenderer)");
}

void SpriteFX::Disable(bool removeQuad) {
    // During play the quad is normally kept, which lets the next Enable reuse it. Outside play a
    // disabled component gives it up and shows its source again.
    if (removeQuad || (!FXManager::IsPlaying() && !IsEnabled())) RemoveQuad(true);
    Unsubscribe();
}

void SpriteFX::OnDeactivate() {
    // Clears currentQuad as well, so a later Enable goes through Init and not through the reuse
    // path.
    RemoveQuad(true);
    Unsubscribe();
}

void SpriteFX::RemoveQuad(bool restore) {
    // Has to happen while currentQuad is still set, because its texture is the key to the shared
    // material.
    if (currentQuad && currentQuad->texture && FXManager::SharedMaterials().contains(currentQuad->texture.get()))
        FXManager::ReleaseMaterial(currentQuad->texture.get());
    if (engine::Object* quad = quadObject.Get()) {
        if (engine::World* world = quad->GetWorld()) {
            if (FXManager::IsPlaying())
                world->Destroy(quad);
            else
                world->DestroyImmediate(quad);
        }
    }
    // A rebuild passes false and leaves the source hidden. With true, a sprite is switched back
    // on, while a mesh renderer, which was drawing the quad itself, gets its saved mesh and
    // material back.
    if (restore) {
        if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) {
            sprite->SetEnabled(true);
        } else if (engine::MeshRenderer* mesh = meshRenderer.Get()) {
            if (originalMaterial) mesh->sharedMaterial = originalMaterial;
            if (originalMesh) mesh->mesh = originalMesh;
        }
    }
    quadRenderer = nullptr;
    quadObject = nullptr;
    currentQuad = nullptr;
}

void SpriteFX::OnDestroy() {
    if (!FXManager::IsPlaying()) RemoveQuad(true);
    // The events are static and outlive this effect, so its handlers must be removed before it is
    // gone.
    Unsubscribe();
}

// ===========================================================================
// renderer

engine::Renderer* SpriteFX::SourceRenderer() const {
    if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) return sprite;
    return meshRenderer.Get();
}

// Picks the material the quad's shared one is based on: the explicit override first, then the
// sprite's, then the saved original. The original comes before the mesh renderer's current
// material because UpdateMaterial replaces that one with the shared result.
std::shared_ptr<engine::Material> SpriteFX::SourceMaterial() const {
    if (material) return material;
    if (spriteRenderer) return spriteRenderer->sharedMaterial ? spriteRenderer->sharedMaterial : engine::Material::Default();
    if (originalMaterial) return originalMaterial;
    if (meshRenderer) return meshRenderer->sharedMaterial ? meshRenderer->sharedMaterial : engine::Material::Default();
    return nullptr;
}

void SpriteFX::UpdateRenderer(bool update) {
    engine::SpriteRenderer* sprite = spriteRenderer.Get();
    // Without a forced update, only a different sprite causes a rebuild; a mesh source is rebuilt
    // on request only. The flip and sorting checks further down run either way.
    if (!update) update = sprite && sprite->sprite != currentSprite;
    if (update) {
        currentSprite = sprite ? sprite->sprite : nullptr;
        std::shared_ptr<Quad> quad;
        if (currentSprite) {
            // Quads are cached per texture and sprite name, so an animation coming back to a frame
            // reuses its quad. Texture "hero" and sprite "walk1" give the key "herowalk1".
            const std::string key = (currentSprite->texture ? currentSprite->texture->name : std::string()) + currentSprite->name;
            std::shared_ptr<Quad>& cached = quads[key];
            if (!cached) cached = std::make_shared<Quad>(*currentSprite, GetTransform(), uvCount);
            quad = cached;
        } else if (engine::MeshRenderer* mesh = meshRenderer.Get()) {
            // Built from what the renderer drew before the quad took its place.
            const std::shared_ptr<engine::Mesh>& sourceMesh = originalMesh ? originalMesh : mesh->mesh;
            const std::shared_ptr<engine::Material>& sourceMaterial = originalMaterial ? originalMaterial : mesh->sharedMaterial;
            if (sourceMesh && sourceMaterial) {
                const auto& texture = sourceMaterial->GetMainTexture();
                std::shared_ptr<Quad>& cached = quads[texture ? texture->name : std::string()];
                if (!cached) cached = std::make_shared<Quad>(*sourceMesh, *sourceMaterial, uvCount);
                quad = cached;
            }
        }
        // With nothing to build from, the previous quad, its mesh and the countdowns stay as they
        // were.
        if (!quad) return;
        currentQuad = quad;
        if (engine::MeshRenderer* renderer = quadRenderer.Get()) renderer->mesh = quad->mesh;
        if (autoSetSpriteBounds && sprite) {
            const engine::Bounds b = sprite->WorldBounds();
            const engine::Vector3 position = GetTransform().Position();
            const engine::Vector3 min = b.Min(), size = b.Size();
            // Stored relative to the object, so the rectangle stays valid when it moves. Bounds
            // starting at x 3 on an object at x 4 give a rect x of -1.
            spriteRect = engine::Rect(min.x - position.x, min.y - position.y, size.x, size.y);
        }
        updateEffectsRemainingFrame = 1;
        updateAddLightsRemainingFrame = 1;
        UpdateMaterial();
        UpdateUvs();
    }
    engine::MeshRenderer* renderer = quadRenderer.Get();
    if (!currentQuad || !renderer) return;
    // The quad is mirrored by turning it half a circle: flipX turns it about y, flipY about x. A
    // sprite with only flipX set gives the angles (0, 180, 0).
    if (sprite && (sprite->flipX != flipX || sprite->flipY != flipY)) {
        flipX = sprite->flipX;
        flipY = sprite->flipY;
        if (engine::Object* quad = quadObject.Get())
            quad->GetTransform().SetLocalEulerAngles({flipY ? 180.0f : 0.0f, flipX ? 180.0f : 0.0f, 0});
    }
    // The hidden sprite still decides the drawing order, so changes to its sorting values carry
    // over to the quad. For a mesh source both pointers are the same renderer and there is nothing
    // to copy.
    if (engine::Renderer* source = SourceRenderer(); source && source != renderer) {
        if (renderer->sortingOrder != source->sortingOrder || renderer->sortingLayerID != source->sortingLayerID) {
            renderer->sortingOrder = source->sortingOrder;
            renderer->sortingLayerID = source->sortingLayerID;
        }
    }
}

void SpriteFX::UpdateMaterial() {
    engine::MeshRenderer* renderer = quadRenderer.Get();
    if (!currentQuad || !renderer) return;
    // The texture is registered before the lookup by that same texture on the next line.
    FXManager::AddMaterialForTexture(currentQuad->texture, lightMaps, SourceMaterial());
    std::shared_ptr<engine::Material> shared = FXManager::GetMaterial(currentQuad->texture.get(), renderer->sharedMaterial.get());
    renderer->sharedMaterial = shared;
    currentMaterial = shared;
}

void SpriteFX::CheckSpriteChange() {
    if (!currentQuad) return;
    // Holding a reference keeps the old sprite alive, so a new one cannot appear at the same
    // address and pass for unchanged.
    const std::shared_ptr<engine::Sprite> before = currentSprite;
    UpdateRenderer(false);
    if (currentSprite != before) {
        // UpdateRenderer sets these only when it found a quad, so they are repeated here.
        // CheckChanges then applies the look in the same call, without a frame of delay.
        updateEffectsRemainingFrame = 1;
        updateAddLightsRemainingFrame = 1;
        CheckChanges();
    }
}

// One pass of the update. A countdown of 3 on entry is seen as 3, 2 and 1 by successive passes,
// and the third does the work. Requests made early in a pass are counted down by that same pass.
void SpriteFX::CheckChanges() {
    // Passing each field to its own setter finds values written without one. Effects with a parent
    // skip this, as their shared values come from the root.
    if (!parent) {
        Hue(_hue);
        Saturation(_saturation);
        Luminosity(_luminosity);
        Fill(_fill);
        SelfLight(_light);
        Tint(_tint);
        SelfTint(_selfTint);
    }
    const engine::Vector3 position = GetTransform().Position();
    // Lighting depends on where the object stands, so a move skips any waiting time.
    // UpdateLighting also picks up a changed light setting here and starts or stops listening.
    if (position != previousPosition || alwaysUpdate) {
        previousPosition = position;
        updateEffectsRemainingFrame = 1;
        updateAddLightsRemainingFrame = 1;
        UpdateLighting();
        if (currentQuad) currentQuad->UpdateVertices(GetTransform());
    }
    if (updateEffectsRemainingFrame == 1 && currentQuad) UpdateEffectsAndLighting();
    if (updateAddLightsRemainingFrame == 1 && currentQuad) UpdateAddLights();
    // Either countdown refreshes both parts of the children. This must come before the decrement
    // below, and it happens without a quad too, so a group head that draws nothing still passes
    // updates on.
    if (updateEffectsRemainingFrame == 1 || updateAddLightsRemainingFrame == 1) UpdateChildren(1, 1);
    if (showQuads != _showQuads) {
        _showQuads = showQuads;
        for (QuadFX* quad : GetObject()->GetComponentsInChildren<QuadFX>(true)) quad->hiddenInHierarchy = !showQuads;
    }
    // Dropping from 1 to 0 makes the work happen once per request; 0 stays idle until something is
    // scheduled again.
    if (updateEffectsRemainingFrame > 0) --updateEffectsRemainingFrame;
    if (updateAddLightsRemainingFrame > 0) --updateAddLightsRemainingFrame;
}

// ===========================================================================
// subscriptions

void SpriteFX::UpdateLighting() {
    if (ReceiveLights())
        Subscribe();
    else
        Unsubscribe();
}

void SpriteFX::Subscribe() {
    // The flag pairs each Add with one Remove, so repeated UpdateLighting calls never register the
    // handlers twice.
    if (listenToFXEvents) return;
    LightFX::onMainLightsUpdate.Add(this, &SpriteFX::OnMainLightsUpdate);
    LightFX::onAddLightsUpdate.Add(this, &SpriteFX::OnAddLightsUpdate);
    AmbiantFX::onUpdate.Add(this, &SpriteFX::OnAmbiantUpdate);
    listenToFXEvents = true;
}

void SpriteFX::Unsubscribe() {
    if (!listenToFXEvents) return;
    LightFX::onMainLightsUpdate.Remove(this, &SpriteFX::OnMainLightsUpdate);
    LightFX::onAddLightsUpdate.Remove(this, &SpriteFX::OnAddLightsUpdate);
    AmbiantFX::onUpdate.Remove(this, &SpriteFX::OnAmbiantUpdate);
    listenToFXEvents = false;
}

// ===========================================================================
// children

void SpriteFX::SetParent(SpriteFX* newParent) { parent = neverGetsOverrided ? nullptr : newParent; }

void SpriteFX::InitChildren() {
    // With the override off, children are released and go back to their own values.
    if (!_overrideChildren) {
        UnloadChildren();
        return;
    }
    if (autoLoadChildren) {
        children.clear();
        std::function<void(engine::Object&)> search = [&](engine::Object& o) {
            for (engine::Object* child : o.Children()) {
                SpriteFX* fx = child->GetComponent<SpriteFX>();
                // The search stops at the first effect on each branch. With A above B above C, A
                // takes B and leaves C to B's own list. An effect that refuses overriding is
                // passed over, but the search continues below it.
                if (fx && !fx->neverGetsOverrided) {
                    children.emplace_back(fx);
                    continue;
                }
                search(*child);
            }
        };
        search(*GetObject());
    }
    UpdateChildren(1, 1);
}

void SpriteFX::UpdateChildren(int effects, int addLights) {
    if (!_overrideChildren) return;
    bool missing = false;
    // A child's own check may change the list (it rebuilds its own, not ours), so walk a copy.
    const std::vector<engine::Ref<SpriteFX>> list = children;
    for (const engine::Ref<SpriteFX>& ref : list) {
        SpriteFX* child = ref.Get();
        if (!child) {
            missing = true;
            continue;
        }
        // An effect listed among its own children would otherwise call its own CheckChanges
        // without end.
        if (child == this) continue;
        child->SetParent(this);
        // Setting 1 right before the child's CheckChanges makes it update now, and the child hands
        // the update on to its own children in turn.
        if (effects == 1) child->updateEffectsRemainingFrame = 1;
        if (addLights == 1) child->updateAddLightsRemainingFrame = 1;
        if (effects == 1 || addLights == 1) child->CheckChanges();
    }
    // Done after the loop. The rebuild drops the dead references and then updates the fresh list.
    if (missing && autoLoadChildren) InitChildren();
}

void SpriteFX::UnloadChildren() {
    for (const engine::Ref<SpriteFX>& ref : children)
        if (SpriteFX* child = ref.Get()) child->parent = nullptr;
    // A list filled in by hand is kept, so turning the override on again can attach the same
    // children.
    if (autoLoadChildren) children.clear();
}

// ===========================================================================
// geometry

engine::Rect SpriteFX::GetSpriteRect() const {
    if (inheritParentBounds)
        if (const SpriteFX* up = parent.Get()) {
            // The parent's rect is relative to the parent, so it is shifted by the distance
            // between the two. Rect x -1 with the parent at 10 and this object at 12 gives -1 +
            // (10 - 12) = -3, which is world x 9 from either side.
            const engine::Rect r = up->GetSpriteRect();
            const engine::Vector3 delta = up->GetTransform().Position() - GetTransform().Position();
            return {r.x + delta.x, r.y + delta.y, r.width, r.height};
        }
    return spriteRect;
}

engine::Rect SpriteFX::GetSpriteWorldRect() const {
    // A world rect needs no shift on the way down; the effect that ends the inheriting chain adds
    // its own position.
    if (inheritParentBounds)
        if (const SpriteFX* up = parent.Get()) return up->GetSpriteWorldRect();
    const engine::Vector3 position = GetTransform().Position();
    return {spriteRect.x + position.x, spriteRect.y + position.y, spriteRect.width, spriteRect.height};
}

float SpriteFX::FlipScale() const {
    const bool rotated = GetTransform().EulerAngles().y != 0;
    const engine::SpriteRenderer* sprite = spriteRenderer.Get();
    const bool flipped = sprite && sprite->flipX;
    // Two mirrorings cancel out: turned about y and flipX together give 1, either one alone gives
    // -1. Any y angle other than 0 counts as turned.
    return rotated != flipped ? -1.0f : 1.0f;
}

// Hue, saturation, fill, luminosity and self illumination come from the other effect's root, so
// copying a child takes over what it shows, not its own stored values. Going through the setters
// schedules the update here. SelfLight and Tint are not part of the copy.
void SpriteFX::CopyFrom(const SpriteFX& other) {
    Hue(other.Hue());
    Saturation(other.Saturation());
    Fill(other.Fill());
    Luminosity(other.Luminosity());
    LightSensibility(other.LightSensibility());
    AddLightSensibility(other.AddLightSensibility());
    SelfIllumin(other.SelfIllumin());
    SelfTint(other.SelfTint());
}

// The underscored fields are registered, so data loaded into them bypasses the setters;
// UpdateValues and CheckChanges bring the plain copies back in line.
void SpriteFX::Describe(engine::TypeBuilder<SpriteFX>& t) {
    t.Field("spriteRenderer", &SpriteFX::spriteRenderer);
    t.Field("meshRenderer", &SpriteFX::meshRenderer);
    t.Field("_hue", &SpriteFX::_hue);
    t.Field("_saturation", &SpriteFX::_saturation);
    t.Field("_fill", &SpriteFX::_fill);
    t.Field("_luminosity", &SpriteFX::_luminosity);
    t.Field("_lightSensibility", &SpriteFX::_lightSensibility);
    t.Field("_addLightSensibility", &SpriteFX::_addLightSensibility);
    t.Field("_selfIllumin", &SpriteFX::_selfIllumin);
    t.Field("_light", &SpriteFX::_light);
    t.Field("_tint", &SpriteFX::_tint);
    t.Field("_selfTint", &SpriteFX::_selfTint);
    t.Field("_receiveLights", &SpriteFX::_receiveLights);
    t.Field("_simpleLighting", &SpriteFX::_simpleLighting);
    t.Field("_overrideChildren", &SpriteFX::_overrideChildren);
    t.Field("neverGetsOverrided", &SpriteFX::neverGetsOverrided);
    t.Field("alwaysUpdate", &SpriteFX::alwaysUpdate);
    t.Field("autoLoadChildren", &SpriteFX::autoLoadChildren);
    t.Field("autoSetSpriteBounds", &SpriteFX::autoSetSpriteBounds);
    t.Field("inheritParentBounds", &SpriteFX::inheritParentBounds);
    t.Field("_preview", &SpriteFX::_preview);
    t.Field("showQuads", &SpriteFX::showQuads);
    t.Field("debug", &SpriteFX::debug);
    t.Field("children", &SpriteFX::children);
}

}  // namespace morvex
