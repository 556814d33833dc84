/*
 * Keeps an entity's visible body in step with what happens to it: tint, glow, damage states, stun
 * blinking, leaning toward a target and draw order. Enabling clears what an earlier use left and
 * subscribes to the entity's events; those start routines for the glow fade, the damage state and
 * the stun blink, while frame and render hooks apply colour and lean. Draw order rests on values
 * recorded at wake for the sprite and its children, and on a second set recorded when a layer is
 * first changed. The state colour is one of four layers summed in UpdateColor, so routines set
 * stateColor and leave the sprite's colour alone.
 */
#include "game/actors/Body.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/Damage.h"
#include "game/actors/Entity.h"
#include "game/actors/GaugeManager.h"
#include "game/base/Recyclable.h"
#include "game/base/Toolbox.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/GhostTrail.h"
#include "game/presentation/SpecialFX.h"
#include "game/runs/GameWorld.h"

namespace morvex {

namespace {

constexpr const char* kEnvironmentColor = "_EnvironmentColor";
// A position in the SortingLayers list, not a layer id; ApplySortingLayer translates it.
constexpr int kUISortingLayerIndex = 4;
constexpr int kUISortingOrder = 11;
constexpr int kUIObjectLayer = 5;

// A gauge of maximum 0 has nothing left to fill.
float Fill(GaugeManager* gauge) {
    // No gauge reads as filled, so StateScale gets 1. An amount of 30 out of 120 gives 0.25.
    if (!gauge) return 1;
    const float max = gauge->GetMax();
    return max > 0 ? gauge->Amount() / max : 1.f;
}

// Unlike Fill, a missing gauge is not full here, so a state that waits for one is left to its
// duration, a replacement or a reset.
bool IsFull(GaugeManager* gauge) { return gauge && (gauge->GetMax() <= 0 || gauge->Amount() >= gauge->GetMax()); }

}  // namespace

void Body::State::Describe(engine::RecordBuilder<State>& r) {
    r.Field("name", &State::name);
    r.Field("color", &State::color);
    r.Field("priority", &State::priority);
    r.Field("duration", &State::duration);
    r.Field("damageType", &State::damageType);
    r.Field("gaugeName", &State::gaugeName);
    r.Field("staysUntilFull", &State::staysUntilFull);
    r.Field("specialFX", &State::specialFX);
}

void BodyStates::Describe(engine::RecordBuilder<BodyStates>& r) { r.Field("states", &BodyStates::states); }

void Body::Describe(engine::TypeBuilder<Body>& t) {
    t.Field("entity", &Body::entity);
    t.Field("selfGlowFX", &Body::selfGlowFX);
    t.Field("staticSprite", &Body::staticSprite);
    t.Field("selfGlowSprite", &Body::selfGlowSprite);
    t.Field("selfGlowColor", &Body::selfGlowColor);
    t.Field("selfGlow", &Body::selfGlow);
    t.Field("applyEnvironmentColor", &Body::applyEnvironmentColor);
    t.Field("applyOverlayColor", &Body::applyOverlayColor);
    t.Field("glowFadeDuration", &Body::glowFadeDuration);
    t.Field("trail", &Body::trail);
    t.Field("particles", &Body::particles);
    t.Field("trails", &Body::trails);
    t.Field("trailMaterial", &Body::trailMaterial);
    t.Field("_overlayColor", &Body::_overlayColor);
    t.Field("_overlay2Color", &Body::_overlay2Color);
    t.Field("_rimColor", &Body::_rimColor);
    t.Field("lerpXTowardTarget", &Body::lerpXTowardTarget);
    t.Field("lerpYTowardTarget", &Body::lerpYTowardTarget);
    t.Field("lerpOffset", &Body::lerpOffset);
    t.Field("blinkFrequency", &Body::blinkFrequency);
    t.Field("children", &Body::children);
    t.Field("blinkWhenStun", &Body::blinkWhenStun);
    t.Method("ApplyLayer", &Body::ApplyLayer);
    t.Method("SetToUILayer", &Body::SetToUILayer);
    t.Method("ResetToInitLayer", &Body::ResetToInitLayer);
    t.Method("OffsetSortingOrder", &Body::OffsetSortingOrder);
    t.Method("ApplySortingLayer", &Body::ApplySortingLayer);
}

void CasterBody::Describe(engine::TypeBuilder<CasterBody>& t) {
    t.Base<Body>();
    t.Field("glows", &CasterBody::glows);
}

// ---------------------------------------------------------------------------
// hooks

void Body::OnWake() {
    engine::Object* object = GetObject();
    // A list that is already filled is kept; otherwise renderers on inactive children are gathered
    // too.
    if (renderers.empty())
        for (engine::Renderer* r : object->GetComponentsInChildren<engine::Renderer>(true)) renderers.push_back(r);
    if (Entity* e = entity.Get()) entityPosition = e->GetTransform().Position();
    if (!sprite) sprite = object->GetComponent<engine::SpriteRenderer>();
    sortingOrder.clear();
    sortingLayers.clear();
    // Remembers whether slot 0 belongs to the sprite. OnEnable fetches the sprite again, so its
    // presence later does not tell how the lists were laid out.
    spriteRecorded_ = static_cast<bool>(sprite);
    if (engine::SpriteRenderer* s = sprite.Get()) {
        sortingOrder.push_back(s->sortingOrder);
        sortingLayers.push_back(s->sortingLayerID);
    }
    // A missing child still takes a slot, which keeps list and children aligned: a sprite at 5
    // with children at 6, missing and 8 records 5, 6, 0, 8.
    for (auto& c : children) {
        engine::SpriteRenderer* child = c.Get();
        sortingOrder.push_back(child ? child->sortingOrder : 0);
        sortingLayers.push_back(child ? child->sortingLayerID : engine::SortingLayers::DefaultID());
    }
    lerpXTowardTarget = lerpYTowardTarget = 0;
}

void Body::OnEnable() {
    sprite = GetObject()->GetComponent<engine::SpriteRenderer>();
    if (engine::SpriteRenderer* s = sprite.Get()) {
        s->SetEnabled(true);
        s->color = engine::Color::White();
        s->AddRenderObjectHooks(this);
    }
    ResetSortingOrderAndLayer();
    lerpXTowardTarget = lerpYTowardTarget = 0;
    // A value no rest state has, so the first LerpTowardTarget with a target makes one full pass
    // and settles the body before it counts as at rest.
    _lerpTowardTarget = {-1, -1};
    _overlayColor = _overlay2Color = engine::Color::Clear();
    GetTransform().SetLocalPosition({0, 0, 0});
    if (Entity* e = entity.Get()) {
        entityPosition = e->GetTransform().Position();
        Listen(true);
    }
    ShowSprites(true);
    // Taken after the local position is zeroed, because the lean and OnDisable both start from it.
    previousPosition = GetTransform().LocalPosition();
    UpdateSelfGlow(selfGlow);
    // Drops a damage state left from before, ahead of the UpdateColor below, so its tint is not
    // painted on again.
    Reset();
    UpdateColor(true);
}

void Body::OnDisable() {
    if (Entity* e = entity.Get()) {
        // Puts the entity back where the last late frame saw it, and further down the body to its
        // own recorded place, which undoes a lean applied since.
        e->GetTransform().SetPosition(entityPosition);
        Listen(false);
    }
    if (engine::SpriteRenderer* s = sprite.Get()) s->RemoveRenderObjectHooks(this);
    GetTransform().SetLocalPosition(previousPosition);
    // A fade cut short does not reach its own reset, and with the flag left set OnFrame would stop
    // matching the glow's alpha to the sprite's.
    glowFading_ = false;
}

// Needs an entity; both callers test for one first. Each handler is removed before it is added, so
// repeated enabling does not make it answer twice.
void Body::Listen(bool on) {
    Entity* e = entity.Get();
    e->onDespawnEvent.Remove(this, &Body::OnEntityGone);
    e->onDeathEvent.Remove(this, &Body::OnEntityGone);
    e->onBeforeDamageEvent.Remove(this, &Body::OnBeforeDamage);
    e->onStunEvent.Remove(this, &Body::OnStun);
    if (!on) return;
    e->onDespawnEvent.Add(this, &Body::OnEntityGone);
    e->onDeathEvent.Add(this, &Body::OnEntityGone);
    e->onBeforeDamageEvent.Add(this, &Body::OnBeforeDamage);
    e->onStunEvent.Add(this, &Body::OnStun);
}

void Body::OnFrame() {
    // selfGlow is what is wanted and _selfGlow what was last applied, so changing the field at run
    // time takes effect in the next frame.
    if (_selfGlow != selfGlow) UpdateSelfGlow(selfGlow);
    engine::SpriteRenderer* glow = selfGlowFX.Get();
    engine::SpriteRenderer* s = sprite.Get();
    // A fading glow keeps the colours of its fade.
    if (_selfGlow && glow && s && !glowFading_ && glow->GetObject()->ActiveSelf()) glow->color.a = s->color.a;
}

void Body::OnLateFrame() {
    previousPosition = GetTransform().LocalPosition();
    if (Entity* e = entity.Get()) entityPosition = e->GetTransform().Position();
    // Done late in the frame so the fixed sprite replaces whatever was set earlier in it.
    if (engine::SpriteRenderer* s = sprite.Get(); s && staticSprite) s->sprite = staticSprite;
}

void Body::OnFixedStep() { LerpTowardTarget(); }
// Leaning again just before drawing is harmless, as the result is worked out from previousPosition
// and does not build up.
void Body::OnWillRenderObject(engine::Camera&) { LerpTowardTarget(); }
void Body::OnRenderObject(engine::Camera&) { UpdateColor(false); }

// ---------------------------------------------------------------------------
// colour

void Body::UpdateColor(bool force) {
    engine::SpriteRenderer* s = sprite.Get();
    if (!s) return;
    if (applyOverlayColor) {
        // The layers add up, so a state tint and an overlay show together. With all of them clear,
        // nothing is added.
        const engine::Color layers = stateColor + _overlayColor + _overlay2Color + _rimColor;
        const engine::Color c = Toolbox::KeepAlpha(s->color, layers);
        s->color = c;
        for (auto& child : children)
            if (engine::SpriteRenderer* r = child.Get()) r->color = c;
    }
    if (applyEnvironmentColor && GameManager::HasInstance())
        if (GameManager* gm = GameManager::Instance())
            if (GameWorld* world = gm->currentWorld.Get()) SetEnvironmentColor(world->environmentColor);
    // The per-render call stops here; trail materials and particle colours are pushed when the
    // body is enabled or copied.
    if (!force) return;
    for (auto& t : trails)
        if (GhostTrail* g = t.Get(); g && trailMaterial) g->ghostsMaterial = trailMaterial;
    if (Entity* e = entity.Get())
        for (auto& p : particles)
            if (engine::ParticleSystem* ps = p.Get()) ps->startColor = e->mainColor;
}

void Body::SetEnvironmentColor(engine::Color color) {
    engine::SpriteRenderer* s = sprite.Get();
    engine::Material* material = s ? s->sharedMaterial.get() : nullptr;
    if (!material || !material->HasProperty(kEnvironmentColor)) return;
    // Shared materials: every body drawn with it takes the colour at once.
    if (material->GetColor(kEnvironmentColor) == color) return;
    material->SetColor(kEnvironmentColor, color);
    for (auto& child : children)
        if (engine::SpriteRenderer* r = child.Get(); r && r->sharedMaterial) r->sharedMaterial->SetColor(kEnvironmentColor, color);
}

void Body::SetGlowColor(engine::Color color) {
    if (engine::SpriteRenderer* glow = selfGlowFX.Get()) glow->color = color;
}

void CasterBody::SetGlowColor(engine::Color color) {
    // The extra glows get the same colour as the main one, whichever colour is passed in.
    Body::SetGlowColor(color);
    for (auto& g : glows)
        if (engine::SpriteRenderer* r = g.Get()) r->color = color;
}

void Body::UpdateSelfGlow(bool on) {
    engine::SpriteRenderer* glow = selfGlowFX.Get();
    if (!glow) return;
    if (selfGlowSprite) glow->sprite = selfGlowSprite;
    // Setting the full colour again also undoes what a fade left behind.
    SetGlowColor(selfGlowColor);
    _selfGlow = on;
    glow->GetObject()->SetActive(on);
}

void Body::OnEntityGone(Entity*) {
    // Bound to both despawn and death. The renderer must exist here because the routine uses it
    // before its first wait.
    if (!_selfGlow || !selfGlowFX || !GetObject()->ActiveInHierarchy()) return;
    StartRoutine(GlowFadeRoutine());
}

engine::Routine Body::GlowFadeRoutine() {
    engine::Object* glowObject = selfGlowFX->GetObject();
    glowObject->SetActive(true);
    // Set before the first wait, so OnFrame does not write the sprite's alpha over the fading
    // colour.
    glowFading_ = true;
    engine::Color c = engine::Color::Clear();
    // A fade of no length ends at once, transparent.
    if (glowFadeDuration > 0) {
        float elapsed = 0;
        do {
            co_await engine::EndOfFrame{};
            // The glow may be gone after a wait, so it is tested again before use.
            if (!selfGlowFX) co_return;
            elapsed += engine::Time::DeltaTime();
            // With a duration of 0.5, 0.2 s gives a blend of 0.4 and leaves 60% of the glow. The
            // cap at 1 makes the last step end exactly on clear, however long the frame was.
            c = engine::Lerp(selfGlowColor, engine::Color::Clear(), std::min(1.f, elapsed / glowFadeDuration));
            SetGlowColor(c);
        } while (elapsed < glowFadeDuration);
    } else {
        SetGlowColor(c);
    }
    glowFading_ = false;
    // c has reached clear by either path, so its alpha of 0 switches the glow object off.
    if (engine::SpriteRenderer* glow = selfGlowFX.Get()) glow->GetObject()->SetActive(c.a > 0);
}

// ---------------------------------------------------------------------------
// damage states

void Body::OnBeforeDamage(Entity*, Impact*, std::vector<Damage>& damages) {
    if (!PlayerManager::HasInstance()) return;
    PlayerManager* roster = PlayerManager::Instance();
    if (!roster) return;
    const State* best = nullptr;
    for (const Damage& d : damages) {
        const State* s = roster->GetState(d.type);
        // One hit can bring several states and the highest priority wins; on a tie the first
        // stays. Priorities 1, 3, 3 pick the second. With no match best stays null and the running
        // state goes on.
        if (s && (!best || s->priority > best->priority)) best = s;
    }
    UpdateStateWith(best);
}

void Body::UpdateStateWith(const State* state) {
    if (!state) return;
    // Equal priority replaces the running state, lower is ignored: during a state of priority 2, a
    // 1 changes nothing and another 2 takes over.
    if (currentState && state->priority < currentState->priority) return;
    // Being hit again with the same state skips the effect and the trigger and only restarts the
    // clock below, which prolongs the state.
    if (!currentState || !currentState->SameAs(*state)) {
        Entity* e = entity.Get();
        stateGauge = e ? e->GetGauge(state->gaugeName) : nullptr;
        SetStateEffect(*state);
        // Stored as a copy, so the routine does not depend on the roster's record.
        currentState = *state;
        if (engine::Animator* anim = e ? e->animator() : nullptr) anim->SetTrigger("EnterState");
    }
    stateElapsedTime = 0;
    stateColor = state->color;
    // A running routine reads currentState on each pass and so picks up a replacement by itself; a
    // second one would count the time twice.
    if (!stateCoroutine.IsRunning() && GetObject()->ActiveInHierarchy()) stateCoroutine = StartRoutine(StateRoutine());
}

engine::Routine Body::StateRoutine() {
    while (currentState) {
        stateColor = currentState->color;
        // The clock adds the requested wait, not measured time, and is checked only between waits.
        // With a duration of 1 and ticks of 0.4, 0.3 and 0.35, the state ends at 1.05.
        const float tick = engine::Random::Global().Range(0.25f, 0.5f);
        co_await engine::WaitSeconds{tick};
        stateElapsedTime += tick;
        UpdateState(Fill(stateGauge.Get()));
        if (!currentState) break;
        const bool full = currentState->staysUntilFull && IsFull(stateGauge.Get());
        // A duration of 0 or less sets no time limit; such a state ends by its gauge, by a
        // replacement or by RemoveCurrentState.
        const bool elapsed = currentState->duration > 0 && stateElapsedTime >= currentState->duration;
        if (full || elapsed) break;
    }
    // The routine ends itself: forget it rather than stop it.
    stateCoroutine = {};
    ClearState();
}

void Body::UpdateState(float scale) {
    Entity* e = entity.Get();
    if (engine::Animator* anim = e ? e->animator() : nullptr) anim->SetFloat("StateScale", scale);
}

void Body::RemoveCurrentState() {
    // One state routine at a time: a state arriving later starts its own.
    if (stateCoroutine.IsRunning()) stateCoroutine.Stop();
    stateCoroutine = {};
    ClearState();
}

void Body::ClearState() {
    EndStateEffect();
    stateColor = engine::Color::Clear();
    currentState.reset();
    // Leaves the animator at the full scale of 1, also when no state was running.
    UpdateState(1);
}

void Body::SetStateEffect(const State& state) {
    // The old effect goes first, so at most one is attached, and a state that names no effect
    // still clears the previous one.
    EndStateEffect();
    if (state.specialFX.empty()) return;
    Entity* e = entity.Get();
    // The entity's centre point if it has one, else the entity itself, else this body.
    engine::Object* centre = e ? (e->CenterPoint() ? e->CenterPoint() : e->GetObject()) : GetObject();
    engine::Object* fxTemplate = engine::Resources::LoadTemplate(state.specialFX);
    Recyclable* prefab = fxTemplate ? fxTemplate->GetComponent<Recyclable>() : nullptr;
    // The state itself goes on without an effect; its colour, trigger and clock do not depend on
    // one.
    if (!prefab) {
        engine::Log::Warning(Name() + ": the state \"" + state.name + "\" names no pooled effect at \"" + state.specialFX + "\"");
        return;
    }
    SpecialFX* fx = SpecialFX::Spawn(prefab, centre, 1, engine::Color::Clear());
    if (!fx) return;
    fx->SetParent(centre, true);
    // The effect can end before the state does; this lets the body drop its reference then.
    fx->onEnd.Add(this, &Body::OnStateEffectEnd);
    specialFX = fx;
}

void Body::EndStateEffect() {
    SpecialFX* fx = specialFX.Get();
    // The reference is cleared and the listener removed before End, so an end event raised by that
    // call cannot come back here.
    specialFX = nullptr;
    if (!fx) return;
    fx->onEnd.Remove(this, &Body::OnStateEffectEnd);
    fx->End(true);
}

void Body::OnStateEffectEnd(SpecialFX* fx) {
    // An effect that has since been replaced must not take down the current one.
    if (fx != specialFX.Get()) return;
    EndStateEffect();
}

void Body::Reset() {
    if (engine::SpriteRenderer* s = sprite.Get(); s && staticSprite) s->sprite = staticSprite;
    // Also stops the state routine, so no later tick writes a colour or scale into the reset body.
    RemoveCurrentState();
}

// ---------------------------------------------------------------------------
// stun blink

void Body::OnStun(Entity*) {
    if (!blinkWhenStun || !GetObject()->ActiveInHierarchy()) return;
    // A new stun during the blinking starts over from shown; two routines would toggle the same
    // sprites against each other.
    if (stunCoroutine.IsRunning()) stunCoroutine.Stop();
    stunCoroutine = StartRoutine(BlinkRoutine());
}

engine::Routine Body::BlinkRoutine() {
    bool shown = true;
    while (entity && entity->IsStun()) {
        ShowSprites(shown);
        // blinkFrequency is used as a wait in seconds: at 0.1 the sprites change every 0.1 s and a
        // full on and off takes 0.2 s. The end of the stun is noticed after the current wait.
        co_await engine::WaitSeconds{blinkFrequency};
        shown = !shown;
    }
    // The loop can leave on a hidden beat, so the sprites are shown whatever the last toggle was.
    ShowSprites(true);
}

void Body::ShowSprites(bool shown) {
    // Only renderers are switched; the objects stay active, which the routines need.
    if (engine::SpriteRenderer* s = sprite.Get()) s->SetEnabled(shown);
    for (auto& child : children)
        if (engine::SpriteRenderer* r = child.Get()) r->SetEnabled(shown);
}

// ---------------------------------------------------------------------------
// lean

void Body::LerpTowardTarget() {
    Entity* e = entity.Get();
    if (!e || !e->HasTarget()) return;
    // At rest the target's position is just recorded. Once a weight leaves 0 this branch is
    // skipped, so the body leans toward where the target stood as the lean began, even if it
    // moves.
    if (lerpXTowardTarget == 0 && lerpYTowardTarget == 0 && _lerpTowardTarget == engine::Vector2{0, 0}) {
        Entity* target = e->CurrentTarget();
        engine::Object* centre = target->CenterPoint() ? target->CenterPoint() : target->GetObject();
        lastTargetPosition = centre->GetTransform().Position();
        return;
    }
    engine::Transform& t = GetTransform();
    // Moves the body to the world point for a moment to read that point in local coordinates; the
    // next lines set the real place.
    t.SetPosition(lastTargetPosition + lerpOffset);
    const engine::Vector3 toward = t.LocalPosition();
    // The weights work per axis, from 0 (stay) to 1 (reach the point). From a local x of 0 toward
    // 4 with weight 0.5 the body stands at 2, and a second call before the next late frame gives 2
    // again, not 3.
    t.SetLocalPosition({previousPosition.x + (toward.x - previousPosition.x) * lerpXTowardTarget,
                        previousPosition.y + (toward.y - previousPosition.y) * lerpYTowardTarget, 0});
    // When both weights return to 0, the pass above still runs once, bringing the body back to
    // previousPosition before the rest branch takes over.
    _lerpTowardTarget = {lerpXTowardTarget, lerpYTowardTarget};
}

// ---------------------------------------------------------------------------
// sorting

void Body::OffsetSortingOrder(int offset) {
    sortingOrderOffset = offset;
    size_t i = 0;
    if (spriteRecorded_) {
        // The offset is added to the recorded order, not the present one: recorded at 5, an offset
        // of 10 gives 15 and a later offset of 3 gives 8.
        if (engine::SpriteRenderer* s = sprite.Get()) s->sortingOrder = sortingOrder[0] + offset;
        i = 1;
    }
    for (auto& child : children) {
        // Children added after wake have no recorded slot and keep their order.
        if (i >= sortingOrder.size()) break;
        if (engine::SpriteRenderer* r = child.Get()) r->sortingOrder = sortingOrder[i] + offset;
        ++i;
    }
}

void Body::ResetSortingOrderAndLayer() {
    // Clears the offset as well, so order and layer both return to what OnWake recorded.
    OffsetSortingOrder(0);
    size_t i = 0;
    if (spriteRecorded_) {
        if (engine::SpriteRenderer* s = sprite.Get()) s->sortingLayerID = sortingLayers[0];
        i = 1;
    }
    for (auto& child : children) {
        if (i >= sortingLayers.size()) break;
        if (engine::SpriteRenderer* r = child.Get()) r->sortingLayerID = sortingLayers[i];
        ++i;
    }
}

void Body::ApplySortingLayer(int index) {
    const auto& layers = engine::SortingLayers::All();
    if (index < 0 || index >= static_cast<int>(layers.size())) {
        engine::Log::Warning(Name() + ": no sorting layer at index " + std::to_string(index) + ", the body keeps its layers");
        return;
    }
    // Recorded on the first change only; a second change before ResetToInitLayer would otherwise
    // save the temporary layer as the original. A missing renderer gets a 0 to keep the slots
    // aligned.
    if (!initSortingLayers_) {
        initSortingLayers_.emplace();
        for (auto& r : renderers) initSortingLayers_->push_back(r ? r->sortingLayerID : 0);
    }
    for (auto& r : renderers)
        if (engine::Renderer* renderer = r.Get()) renderer->sortingLayerID = layers[static_cast<size_t>(index)].id;
}

void Body::SetToUILayer() {
    // This call also records the sorting layers. If it rejects the index, the order and the object
    // layer below are still changed.
    ApplySortingLayer(kUISortingLayerIndex);
    if (!initSortingOrders_) {
        initSortingOrders_.emplace();
        for (auto& r : renderers) initSortingOrders_->push_back(r ? r->sortingOrder : 0);
    }
    for (auto& r : renderers)
        if (engine::Renderer* renderer = r.Get()) renderer->sortingOrder = kUISortingOrder;
    if (!initLayer_) initLayer_ = GetObject()->layer;
    GetObject()->layer = kUIObjectLayer;
}

void Body::ResetToInitLayer() {
    for (size_t i = 0; i < renderers.size(); ++i) {
        engine::Renderer* r = renderers[i].Get();
        if (!r) continue;
        // Each part is restored only if it was recorded, so this also serves after
        // ApplySortingLayer alone and does nothing when no change was made.
        if (initSortingLayers_ && i < initSortingLayers_->size()) r->sortingLayerID = (*initSortingLayers_)[i];
        if (initSortingOrders_ && i < initSortingOrders_->size()) r->sortingOrder = (*initSortingOrders_)[i];
    }
    if (initLayer_) GetObject()->layer = *initLayer_;
    // Forgetting the records lets the next change take fresh ones.
    initSortingLayers_.reset();
    initSortingOrders_.reset();
    initLayer_.reset();
}

// ---------------------------------------------------------------------------
// copy

void Body::CopyFrom(const Body& body) {
    selfGlowColor = body.selfGlowColor;
    selfGlowSprite = body.selfGlowSprite;
    selfGlow = body.selfGlow;
    staticSprite = body.staticSprite;
    _rimColor = body._rimColor;
    trailMaterial = body.trailMaterial;
    // Both bodies need a trail; otherwise this one keeps its own settings.
    if (GhostTrail* mine = trail.Get())
        if (const GhostTrail* theirs = body.trail.Get()) {
            mine->SetEnabled(theirs->IsEnabled());
            mine->CopyFrom(*theirs);
        }
    // Runs after the trail copy, so the copied trailMaterial is what the listed trails end up
    // with. The steps below then show the new glow and drop a state that belonged to the old look.
    UpdateColor(true);
    UpdateSelfGlow(selfGlow);
    Reset();
}

}  // namespace morvex
