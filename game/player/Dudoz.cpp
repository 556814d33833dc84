/*
 * Keeps the character's looks and flight animation in step with the entity it sits on. OnWake
 * resolves references and textures, and OnEnable registers the listeners, takes the physical lower
 * body out of the hierarchy and queues two delayed calls; OnDisable undoes the listeners and the
 * reparenting. Each frame OnFrame asks the mover whether the character flies, then either stands
 * the body upright or hands over to AnimateFlight, which turns the swing of the physical part into
 * a smoothed lean. The replacement tables are only stored by their setters and reach the screen
 * through ApplyReplacements. The colour map is settled last, in OnLateFrame.
 */
#include "game/player/Dudoz.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/Body.h"
#include "game/actors/Entity.h"
#include "game/ai/NavMover.h"
#include "game/core/GameManager.h"
#include "game/player/FlyingBlinkSkill.h"
#include "game/player/FlyingSkill.h"
#include "game/presentation/SpriteReplacement.h"
#include "game/presentation/SpriteSwitcher.h"

namespace morvex {

namespace {

// The physical lower body snaps back when it has drifted farther than this.
constexpr float kMaxLowerBodyDrift = 0.5f;
// How much of the lean the body and the belt follow.
constexpr float kBodyLean = 0.4f, kBeltLean = 0.5f;

// Interpolates angles in degrees along the shorter way round.
float LerpAngle(float from, float to, float t) {
    // Folds the difference into (-180, 180] before scaling it. From 350 to 10 the difference is
    // -340, which becomes 20, so t = 0.5 gives 360 and not 180. The result is not wrapped back
    // into a fixed range, and t outside 0 to 1 is clamped.
    float delta = std::fmod(to - from, 360.0f);
    if (delta < 0) delta += 360;
    if (delta > 180) delta -= 360;
    return from + delta * engine::Clamp01(t);
}

void SetLocalZ(engine::Object* o, float degrees) {
    if (o) o->GetTransform().SetLocalEulerAngles({0, 0, degrees});
}

// The sprite `shown` replaces in the table; `shown` itself when it is no replacement there.
std::shared_ptr<engine::Sprite> OwnSprite(const SpriteReplacement& table, const std::shared_ptr<engine::Sprite>& shown) {
    // The two lists are parallel: the sprite at an index in `sprites` is the one that the same
    // index in `replacements` stands in for. The first match wins, and a `sprites` list too short
    // for the index leaves `shown` as it is.
    auto it = std::find(table.replacements.begin(), table.replacements.end(), shown);
    if (it == table.replacements.end()) return shown;
    const size_t index = static_cast<size_t>(it - table.replacements.begin());
    return index < table.sprites.size() ? table.sprites[index] : shown;
}

void Show(const std::vector<engine::Ref<SpriteSwitcher>>& switchers, SpriteReplacement* table) {
    for (const auto& ref : switchers) {
        SpriteSwitcher* switcher = ref.Get();
        if (!switcher) continue;
        // Read before SetSpriteReplacement is given the new table, because the way back to the own
        // sprite below needs the table that was in use until now.
        const SpriteReplacement* previous = switcher->spriteReplacement.Get();
        // A switcher without an assigned renderer falls back to one on its own object. With
        // neither, the table is still handed over, with a clear colour, and there is no sprite to
        // restore.
        engine::SpriteRenderer* renderer = switcher->spriteRenderer.Get();
        if (!renderer) renderer = switcher->GetComponent<engine::SpriteRenderer>();
        switcher->SetSpriteReplacement(table, renderer ? renderer->color : engine::Color::Clear());
        // A stopped switcher leaves the replacement on screen: put the own sprite back.
        if (!table && previous && renderer) renderer->sprite = OwnSprite(*previous, renderer->sprite);
    }
}

}  // namespace

// ---- looks ------------------------------------------------------------------------

void Dudoz::ApplyOutfitMaterial(const std::shared_ptr<engine::Material>& material) {
    for (auto& part : parts)
        if (engine::SpriteRenderer* r = part.Get()) r->sharedMaterial = material;
}

void Dudoz::ApplyHairMaterial(const std::shared_ptr<engine::Material>& material) {
    if (engine::SpriteRenderer* r = hair.Get()) r->sharedMaterial = material;
}

// Only stores the table; the switchers learn of it at the next ApplyReplacements, which also runs
// on enable and on an entity reset.
void Dudoz::SetExtraReplacement(SpriteReplacement* replacement, engine::Color) {
    if (extraReplacement.Get() != replacement) extraReplacement = replacement;
}

void Dudoz::SetBodyReplacement(SpriteReplacement* replacement, engine::Color) {
    if (spriteReplacement.Get() != replacement) spriteReplacement = replacement;
}

void Dudoz::SetReplacements(SpriteReplacement* body, SpriteReplacement* extra) {
    // White is a mere filler here, since both setters ignore their colour; Show passes on the
    // colour each renderer already has.
    SetBodyReplacement(body, engine::Color::White());
    SetExtraReplacement(extra, engine::Color::White());
    ApplyReplacements();
}

void Dudoz::ApplyReplacements() {
    Show(bodySwitcher, spriteReplacement.Get());
    Show(extraSwitcher, extraReplacement.Get());
}

std::shared_ptr<engine::Texture> Dudoz::GetColorMapFor(const engine::Sprite* sprite) const {
    // With a null texture ruled out here, an entry whose texture was not found at wake (still
    // null) can never match.
    if (!sprite || !sprite->texture) return nullptr;
    for (const TextureToColorMap& entry : colormaps)
        if (entry.texture == sprite->texture) return entry.colorMap;
    return nullptr;
}

void Dudoz::UpdateColorMap() {
    Entity* e = entity.Get();
    Body* body = e ? e->body() : nullptr;
    engine::SpriteRenderer* renderer = body ? body->sprite.Get() : nullptr;
    if (!renderer) return;
    // Stored even when nothing is written below, so currentColormap follows the sprite shown now,
    // including null when no entry matches.
    currentColormap = GetColorMapFor(renderer->sprite.get());
    // Written only on a change: GetMaterial() gives this character's renderer
    // its own copy, so other players drawn with the same material keep theirs.
    if (renderer->DrawMaterial().GetTexture(kColorMap) == currentColormap) return;
    renderer->GetMaterial()->SetTexture(kColorMap, currentColormap);
}

// ---- animation ----------------------------------------------------------------------

NavMover* Dudoz::Mover() const {
    Entity* e = entity.Get();
    // A missing entity or mover yields null, which IsFlying reads as being on the ground.
    return e ? e->mover.Get() : nullptr;
}

bool Dudoz::IsFlying() const {
    NavMover* mover = Mover();
    return mover && mover->FreeMovement();
}

const engine::AnimatorController* Dudoz::CurrentController() const {
    // UpdateAnimatorController must make the same choice as this: OnFrame compares the animator's
    // controller with this result and would otherwise swap it again every frame.
    return IsFlying() ? flyingController.Get() : groundedController.Get();
}

void Dudoz::UpdateAnimatorController() {
    // Reached from the mover's event, from OnFrame's comparison and from the delayed call in
    // OnEnable, so it has to be harmless when repeated. Without an animator it does nothing.
    Entity* e = entity.Get();
    engine::Animator* animator = e ? e->animator() : nullptr;
    if (!animator) return;
    const engine::Asset<engine::AnimatorController>& wanted = IsFlying() ? flyingController : groundedController;
    animator->SetEnabled(false);
    animator->SetController(wanted.value);
    animator->SetEnabled(true);
}

void Dudoz::UpdateFlyingEffects(bool forceEnable) {
    const bool emit = forceEnable || IsFlying();
    for (auto& ref : flyingParticles)
        if (engine::ParticleSystem* ps = ref.Get()) ps->emission.enabled = emit;
}

void Dudoz::ActivateLowerBodyPhysics() {
    engine::HingeJoint2D* joint = lowerBodyJoint.Get();
    if (!joint) return;
    // Switching off first makes the second call a real change even when the joint is already
    // enabled.
    joint->SetEnabled(false);
    joint->SetEnabled(true);
}

void Dudoz::OnWake() {
    // An entity assigned in the fields is kept; only an empty reference is filled from this
    // object.
    if (!entity) entity = GetComponent<Entity>();
    flyingSkill = GetComponent<FlyingSkill>();
    blinkSkill = GetComponent<FlyingBlinkSkill>();
    if (engine::Object* lower = lowerBody.Get(); lower && !lower->Children().empty()) {
        // Must be found while it is still a child: OnEnable detaches it, after which only
        // lowerBodyPhysic leads to it. The joint stays off until the call delayed by OnEnable arms
        // it.
        lowerBodyPhysic = lower->Children().front();
        lowerBodyJoint = lowerBodyPhysic->GetComponent<engine::HingeJoint2D>();
        if (engine::HingeJoint2D* joint = lowerBodyJoint.Get()) joint->SetEnabled(false);
    }
    for (TextureToColorMap& entry : colormaps) {
        // Cleared first, so that an entry whose atlas holds no sprite of that name ends with no
        // texture. Null sprites in the atlas are skipped, and the first sprite with the name
        // decides.
        entry.texture = nullptr;
        for (const auto& sprite : entry.spriteAtlas)
            if (sprite && sprite->name == entry.firstSpriteName) {
                entry.texture = sprite->texture;
                break;
            }
    }
}

void Dudoz::OnEnable() {
    // Without a lower body none of the set-up below happens, listeners and delayed calls included;
    // OnDisable and OnFrame make the same check to stay paired with this.
    if (!lowerBody) return;
    if (NavMover* mover = Mover()) {
        // Removing before adding keeps a single registration. The mover is remembered in
        // listenedMover_ so that OnDisable unregisters from this very one, even if the entity has
        // another mover by then.
        mover->onFreeMovement.Remove(this, &Dudoz::OnFreeMovement);
        mover->onFreeMovement.Add(this, &Dudoz::OnFreeMovement);
        listenedMover_ = mover;
    }
    if (engine::Object* physic = lowerBodyPhysic.Get()) {
        // Taken out while the character's hierarchy is being activated, it would
        // miss that activation: it is activated on its own as a root.
        const bool active = physic->ActiveSelf();
        physic->SetActive(false);
        physic->SetParent(nullptr, true);
        physic->SetActive(active);
    }
    if (engine::HingeJoint2D* joint = lowerBodyJoint.Get()) joint->SetEnabled(false);
    // Cancelling first leaves at most one pending call when the component is switched off and on
    // again quickly. The joint is off in the meantime.
    CancelInvoke("ActivateLowerBodyPhysics");
    Invoke("ActivateLowerBodyPhysics", 1);
    if (Entity* e = entity.Get()) {
        e->onReset.Remove(this, &Dudoz::OnEntityReset);
        e->onReset.Add(this, &Dudoz::OnEntityReset);
        listenedEntity_ = e;
    }
    ApplyReplacements();
    UpdateFlyingEffects(false);
    if (GameManager::HasInstance())
        if (GameManager* gm = GameManager::Instance()) {
            gm->onGameStateChange.Remove(this, &Dudoz::OnGameStateChange);
            gm->onGameStateChange.Add(this, &Dudoz::OnGameStateChange);
            listensToGame_ = true;
        }
    CancelInvoke("UpdateAnimatorController");
    Invoke("UpdateAnimatorController", 0.01f);
}

void Dudoz::OnDisable() {
    if (!lowerBody) return;
    if (NavMover* mover = listenedMover_.Get()) mover->onFreeMovement.Remove(this, &Dudoz::OnFreeMovement);
    listenedMover_ = nullptr;
    // Back under lowerBody, so that the part belongs to the character's hierarchy again while
    // disabled. lowerBodyPhysic keeps pointing at it for the next OnEnable.
    if (engine::Object* physic = lowerBodyPhysic.Get()) physic->SetParent(lowerBody.Get(), true);
    if (Entity* e = listenedEntity_.Get()) e->onReset.Remove(this, &Dudoz::OnEntityReset);
    listenedEntity_ = nullptr;
    // HasInstance is asked before Instance, as in OnEnable, so that the manager is only reached
    // for when there is one.
    if (listensToGame_ && GameManager::HasInstance())
        if (GameManager* gm = GameManager::Instance()) gm->onGameStateChange.Remove(this, &Dudoz::OnGameStateChange);
    listensToGame_ = false;
}

void Dudoz::OnFreeMovement(NavMover*, bool) {
    // The event's arguments are not used; both calls read the state afresh through IsFlying.
    UpdateAnimatorController();
    UpdateFlyingEffects(false);
}

void Dudoz::OnEntityReset(Entity*) { ApplyReplacements(); }

void Dudoz::OnGameStateChange(GameState state) {
    Entity* e = entity.Get();
    if (engine::Animator* animator = e ? e->animator() : nullptr) animator->SetFloat(kCombat, state == GameState::Play ? 1.0f : 0.0f);
}

void Dudoz::OnFrame() {
    if (!lowerBody) return;
    Entity* e = entity.Get();
    engine::Animator* animator = e ? e->animator() : nullptr;
    // Catches a change of flight state that came without an event, and an animator whose
    // controller was set elsewhere.
    if (animator && animator->Controller() != CurrentController()) {
        UpdateAnimatorController();
        UpdateFlyingEffects(false);
    }
    if (!IsFlying()) {
        // The identity rotation clears the lean that the last flying frame left on the body.
        GetTransform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
        return;
    }
    AnimateFlight(static_cast<float>(engine::Time::DeltaTime()));
}

void Dudoz::AnimateFlight(float deltaTime) {
    engine::Object* physic = lowerBodyPhysic.Get();
    if (!physic) return;
    engine::Transform& physicTransform = physic->GetTransform();
    // Brings 0 to 360 into -180 to 180 so that it can be compared with the limits: with limits of
    // -30 and 30, a reading of 340 becomes -20 and is left alone, while 315 becomes -45 and the
    // part is set to -30.
    float a = physicTransform.LocalEulerAngles().z;
    if (a > 180) a -= 360;
    if (a < lowerBodyMinMaxAngle.x || a > lowerBodyMinMaxAngle.y)
        physicTransform.SetLocalEulerAngles({0, 0, std::clamp(a, lowerBodyMinMaxAngle.x, lowerBodyMinMaxAngle.y)});
    const engine::Vector3 bodyPosition = GetTransform().Position();
    // As a root the part does not follow the character through the hierarchy, so a fast move could
    // leave it behind; this puts it back on the body.
    if (glm::length(physicTransform.Position() - bodyPosition) > kMaxLowerBodyDrift) physicTransform.SetPosition(bodyPosition);

    Entity* e = entity.Get();
    // The sign of the entity's x scale mirrors the swing for a character facing the other way.
    const float facing = e ? e->GetTransform().LocalScale().x : 1.0f;
    // With previousAngle 0, a swing of 20, facing -1 and angleLerp 0.2 the lean is -4; the body
    // then takes -1.6 and the belt -2. angleLerp applies once per frame and is not scaled by
    // deltaTime.
    const float lean = LerpAngle(previousAngle, a * facing, angleLerp);
    FlyingBlinkSkill* blink = blinkSkill.Get();
    // During a blink FlyingBlinkSkill turns the body itself, so the angles are not written here.
    // The lean is still tracked below and carries on from its current value afterwards.
    if (!blink || !blink->isPerforming()) {
        SetLocalZ(lowerBody.Get(), lean);
        SetLocalZ(GetObject(), LerpAngle(0, lean, kBodyLean));
        SetLocalZ(belt.Get(), LerpAngle(0, lean, kBeltLean));
    }
    floatingValue += floatingSpeed * deltaTime;
    FlyingSkill* flight = flyingSkill.Get();
    // The factor 60 makes floatingAmplitude the largest step of a frame at 60 frames per second:
    // 0.5 with a deltaTime of 1/60 moves at most 0.5. While physics drives the flight, the bob
    // stays out of its way.
    if (!flight || !flight->usePhysics)
        GetTransform().Translate({0, std::sin(floatingValue) * floatingAmplitude * deltaTime * 60, 0});
    previousAngle = lean;
}

// There is no lowerBody check here, so colour maps also work for a character without body
// animation.
void Dudoz::OnLateFrame() { UpdateColorMap(); }

// ---- fields ---------------------------------------------------------------------------

void Dudoz::TextureToColorMap::Describe(engine::RecordBuilder<TextureToColorMap>& r) {
    // `texture` is left out because OnWake derives it from the other members.
    r.Field("spriteAtlas", &TextureToColorMap::spriteAtlas);
    r.Field("firstSpriteName", &TextureToColorMap::firstSpriteName);
    r.Field("colorMap", &TextureToColorMap::colorMap);
}

void Dudoz::Describe(engine::TypeBuilder<Dudoz>& t) {
    t.Field("colormaps", &Dudoz::colormaps);
    t.Field("parts", &Dudoz::parts);
    t.Field("bodySwitcher", &Dudoz::bodySwitcher);
    t.Field("extraSwitcher", &Dudoz::extraSwitcher);
    t.Field("entity", &Dudoz::entity);
    t.Field("hair", &Dudoz::hair);
    t.Field("belt", &Dudoz::belt);
    t.Field("lowerBody", &Dudoz::lowerBody);
    t.Field("angleLerp", &Dudoz::angleLerp);
    t.Field("lowerBodyMinMaxAngle", &Dudoz::lowerBodyMinMaxAngle);
    t.Field("groundedController", &Dudoz::groundedController);
    t.Field("flyingController", &Dudoz::flyingController);
    t.Field("floatingSpeed", &Dudoz::floatingSpeed);
    t.Field("floatingAmplitude", &Dudoz::floatingAmplitude);
    t.Field("flyingParticles", &Dudoz::flyingParticles);
    // These names must stay equal to the strings that OnEnable passes to Invoke and CancelInvoke.
    t.Method("ActivateLowerBodyPhysics", &Dudoz::ActivateLowerBodyPhysics);
    t.Method("UpdateAnimatorController", &Dudoz::UpdateAnimatorController);
}

}  // namespace morvex
