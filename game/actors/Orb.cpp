/*
 * Runs a pooled orb from enable to despawn: it restores its look, starts a life timer, takes
 * launches and fades out before going back to the pool. A launch waits out its delay and attack
 * animation here, then hands the orb to its trajectory, whose arrival comes back through a wrapped
 * callback. The counter launch_ ties these steps together: it changes on each launch and each
 * disable, and a routine or arrival holding an older number does nothing. Timer, blink and fade
 * run on the orb itself, so FadeOut can stop them all at once, while the launch runs on the
 * ChainManager and has to be stopped through its own handle.
 */
#include "game/actors/Orb.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/actors/Impact.h"
#include "game/actors/OrbTrajectory.h"
#include "game/base/Recyclable.h"
#include "game/base/Recycler.h"
#include "game/core/GameManager.h"
#include "game/player/ChainManager.h"

namespace morvex {

namespace {

constexpr float kFadeDuration = 0.1f;
constexpr float kBlinkHidden = 0.05f, kBlinkShown = 0.075f;

// Counter-clockwise degrees from up to v.
float SignedAngleFromUp(engine::Vector2 v) { return std::atan2(-v.x, v.y) * engine::kRad2Deg; }

}  // namespace

// The state hashes are worked out once per orb, so Show and the launch can query and play states
// without hashing the names again.
Orb::Orb()
    : animator_Attack(engine::Animator::StringToHash("Attack")), animator_OrbFadeIn(engine::Animator::StringToHash("OrbFadeIn")) {}

// ---------------------------------------------------------------------------
// lifecycle

void Orb::OnWake() {
    if (!body) body = GetComponent<engine::Rigidbody3D>();
    if (!collider) collider = GetComponent<engine::Collider3D>();
    if (!trailrender) trailrender = GetComponent<engine::TrailRenderer>();
    if (!recyclable) recyclable = GetComponent<Recyclable>();
    // Unlike the references above, this one is looked up on every wake, even when it already holds
    // a value.
    trajectory = GetComponentInChildren<OrbTrajectory>(true);
    ResetPreviousPositions();
}

bool Orb::Playing() const { return GameManager::StateIs(GameState::Play); }

// The look and the targets are reset on every enable, but the physics, the death flag and the life
// timer only while the game plays. An orb enabled outside play therefore gets no timer from here.
void Orb::OnEnable() {
    hasTarget = false;
    // A finished fade leaves alpha 0 in the stored colours, so a reused orb has to be set back to
    // 1 before it is seen.
    SetColors(mainColor, secondaryColor, orbColor, 1);
    SetHeadActive(true);
    targetToFollow = nullptr;
    target = nullptr;
    generalFactor = 1;
    if (!Playing()) return;
    if (engine::Rigidbody3D* b = body.Get()) {
        // The body's own gravity is off because OnFixedStep adds the half-strength pull itself.
        // Clearing kinematic undoes what a simple flight set, since neither the force nor
        // InitialVelocity would move a kinematic body.
        b->SetGravityScale(0);
        b->SetKinematic(false);
    }
    isDead = false;
    SetImpactCollider(true);
    if (engine::Collider3D* c = collider.Get()) c->SetEnabled(true);
    ResetPreviousPositions();
    InitialVelocity();
    // Has to come before DespawnAfterDelay, or it would stop the life timer just started.
    StopAllRoutines();
    DespawnAfterDelay(delayBeforeDespawn);
}

void Orb::OnDisable() {
    ++launch_;  // a launch of this life never flies another
    launchRoutine_.Stop();
    if (Playing()) {
        StopAllRoutines();
        CancelInvoke();
    }
    if (!awaitingArrival_) return;
    // Cleared before the event goes out, so one lost launch is reported once.
    awaitingArrival_ = false;
    onLost.Invoke(this);
}

void Orb::OnFixedStep() {
    if (engine::Object* followed = targetToFollow.Get()) GetTransform().SetPosition(followed->GetTransform().Position());
    engine::Rigidbody3D* b = body.Get();
    // Acceleration mode leaves mass out of it, so all orbs fall alike. Once a flight makes the
    // body kinematic the pull ends and the trajectory alone moves the orb.
    if (physics && b && !b->IsKinematic() && Playing()) b->AddForce(engine::Physics3D::Gravity() * 0.5f, engine::ForceMode::Acceleration);
}

// Throws a physics orb upwards at 67.5 to 112.5 degrees, which is up to 22.5 degrees either side
// of straight up. The speed is 1 to 1.25 times initialVelocity, so a setting of 4 gives 4 to 5.
// Without physics or a body nothing happens.
void Orb::InitialVelocity() {
    engine::Rigidbody3D* b = body.Get();
    if (!physics || !b) return;
    engine::Random& random = engine::Random::Global();
    const float speed = random.Range(initialVelocity, 1.25f * initialVelocity);
    const float angle = (67.5f + random.Range(0.0f, 45.0f)) * engine::kDeg2Rad;
    b->AddForce(engine::Vector3(std::cos(angle), std::sin(angle), 0) * speed, engine::ForceMode::VelocityChange);
}

// ---------------------------------------------------------------------------
// launch

void Orb::GetToTarget(engine::Object* targetObject, ReachedTargetCallback reachedTargetCallback, float flightDuration,
                      engine::Vector3 startDirection, float delay) {
    // The position is taken now as a fallback: if the target object is gone when the delay and
    // animation end, the orb flies to where it stood at this call. A null target gives the orb's
    // own position.
    const engine::Vector3 at = targetObject ? targetObject->GetTransform().Position() : GetTransform().Position();
    Launch(targetObject, at, std::move(reachedTargetCallback), flightDuration, startDirection, delay);
}

void Orb::GetToTarget(engine::Vector3 point, ReachedTargetCallback reachedTargetCallback, float flightDuration,
                      engine::Vector3 startDirection, float delay) {
    Launch(nullptr, point, std::move(reachedTargetCallback), flightDuration, startDirection, delay);
}

void Orb::Launch(engine::Object* targetObject, engine::Vector3 point, ReachedTargetCallback callback, float flightDuration,
                 engine::Vector3 startDirection, float delay) {
    // The orb flies one launch at a time: this one replaces any other.
    const uint64_t launch = ++launch_;
    launchRoutine_.Stop();
    // The earlier launch may already have handed over to the trajectory, where stopping
    // launchRoutine_ no longer reaches it. This ends that flight and its pending death.
    if (OrbTrajectory* t = trajectory.Get()) t->StopFlight();
    ChainManager* host = ChainManager::Instance();
    if (!host || !IsActiveAndEnabled()) return;
    awaitingArrival_ = true;
    launchRoutine_ = host->StartRoutine(LaunchRoutine(engine::Ref<Orb>(this), launch, engine::Ref<engine::Object>(targetObject),
                                                      targetObject != nullptr, point, std::move(callback), flightDuration,
                                                      startDirection, delay));
}

// Static and holding only a Ref, because the ChainManager runs it and the orb may be destroyed or
// reused during a wait. After every co_await the orb must be fetched again through current()
// before it is touched.
engine::Routine Orb::LaunchRoutine(engine::Ref<Orb> self, uint64_t launch, engine::Ref<engine::Object> targetObject, bool toObject,
                                   engine::Vector3 point, ReachedTargetCallback callback, float flightDuration,
                                   engine::Vector3 startDirection, float delay) {
    // The orb of this launch, while the launch is still its current one.
    auto current = [&self, launch]() -> Orb* {
        Orb* o = self.Get();
        return o && o->launch_ == launch ? o : nullptr;
    };
    Orb* orb = current();
    if (!orb) co_return;
    orb->hasTarget = true;
    orb->targetToFollow = nullptr;
    if (flightDuration == 0) flightDuration = orb->duration;
    orb->Show();
    const engine::Vector2 direction(startDirection.x, startDirection.y);
    // The added 90 turns an angle from up into one for the orb's right axis: a direction of (1, 0)
    // gives -90 + 90 = 0, and (0, 1) gives 0 + 90 = 90. A zero direction leaves the rotation
    // alone.
    if (direction != engine::Vector2(0, 0))
        orb->GetTransform().SetRotation(engine::EulerDegrees({0, 0, SignedAngleFromUp(direction) + 90}));
    if (delay > 0) {
        co_await engine::WaitSeconds{delay};
        if (!(orb = current())) co_return;
    }
    if (engine::Animator* a = orb->animator.Get()) {
        const bool attack = a->HasState(0, orb->animator_Attack);
        if (attack) a->Play(orb->animator_Attack, 0);
        // Raised only when the state exists. Without "Attack" no animation event would come to
        // lower it, and the loop below would wait forever.
        orb->waitForAnimationEvent = attack;
        if (orb->hasAnimationEvent && attack) {
            while (orb->waitForAnimationEvent) {
                co_await engine::EndOfFrame{};
                if (!(orb = current())) co_return;
            }
        }
    }
    OrbTrajectory* trajectory = orb->trajectory.Get();
    // Without a trajectory the launch ends with awaitingArrival_ still set, so the orb's disabling
    // reports it through onLost.
    if (!trajectory) co_return;
    // The target is resolved only now, after all waits, so the flight aims at where it stands at
    // this moment and not where it was when the launch was asked for.
    engine::Object* to = toObject ? targetObject.Get() : nullptr;
    if (to) point = to->GetTransform().Position();
    // Only this launch's arrival counts.
    auto arrived = [self, launch, callback = std::move(callback)](Orb* o) {
        Orb* me = self.Get();
        if (!me || me->launch_ != launch) return;
        // Cleared before the callback runs: a callback that launches the orb again sets the flag
        // anew, and clearing it afterwards would lose that launch's onLost.
        me->awaitingArrival_ = false;
        if (callback) callback(o);
    };
    trajectory->GetToTarget(orb, to, point, startDirection, std::move(arrived), flightDuration);
}

// ---------------------------------------------------------------------------
// look

void Orb::SetColors(engine::Color main, engine::Color secondary, engine::Color orb, float alpha) {
    mainColor = main;
    secondaryColor = secondary;
    // Compared before alpha is written below, as the test needs the colour as passed in. The
    // alphas of the three arguments are then replaced by the alpha parameter.
    if (orb != engine::Color::Clear()) orbColor = orb;
    mainColor.a = secondaryColor.a = orbColor.a = alpha;
    if (engine::TrailRenderer* trail = trailrender.Get()) {
        trail->startColor = mainColor;
        trail->endColor = secondaryColor;
    }
    if (engine::SpriteRenderer* g = glow.Get()) g->color = mainColor;
    const float n = static_cast<float>(sprites.size());
    // The body shades from orbColor at the head towards mainColor. With 4 sprites the blend is 0,
    // 0.25, 0.5 and 0.75, so the last one stops short of mainColor.
    for (size_t i = 0; i < sprites.size(); ++i)
        if (engine::SpriteRenderer* s = sprites[i].Get()) s->color = engine::Lerp(orbColor, mainColor, static_cast<float>(i) / n);
}

void Orb::SetScale(float scale) {
    if (glm::length(baseScale) == 0) return;
    scaleFactor = scale;
    // Scales from baseScale and not from the current scale, so repeated calls, such as Show's, do
    // not add up.
    GetTransform().SetLocalScale(baseScale * scale);
}

void Orb::Show() {
    SetScale(scaleFactor);
    SetVisible(true);
    if (engine::Animator* a = animator.Get(); a && a->HasState(0, animator_OrbFadeIn)) a->Play(animator_OrbFadeIn, 0);
}

void Orb::SetVisible(bool visible) {
    for (const auto& ref : sprites)
        if (engine::SpriteRenderer* s = ref.Get()) s->SetEnabled(visible);
}

// Switches the head's whole object, while SetVisible switches only renderers. The two are
// independent: the head shows only when both are on.
void Orb::SetHeadActive(bool active) {
    if (sprites.empty()) return;
    if (engine::SpriteRenderer* head = sprites.front().Get()) head->GetObject()->SetActive(active);
}

void Orb::SetImpactCollider(bool enabled) {
    Impact* i = impact.Get();
    if (engine::CircleCollider2D* c = i ? i->GetComponent<engine::CircleCollider2D>() : nullptr) c->SetEnabled(enabled);
}

void Orb::Blink() { StartRoutine(BlinkRoutine()); }

// Never ends by itself; it runs until the orb's routines are stopped, which can happen in the
// hidden half. FadeOut calls SetVisible(true) for that reason.
engine::Routine Orb::BlinkRoutine() {
    for (;;) {
        SetVisible(false);
        co_await engine::WaitSeconds{kBlinkHidden};
        SetVisible(true);
        co_await engine::WaitSeconds{kBlinkShown};
    }
}

// Gathers the whole trail at the orb's current position, one entry per sprite. Called after a jump
// or a reuse, it keeps the body from stretching back to the old place.
void Orb::ResetPreviousPositions() {
    previousPositions.assign(sprites.size(), GetTransform().Position());
}

void Orb::UpdateTrailPosition() {
    // The sprite list can change after the last reset, so only indices valid in both lists are
    // used.
    const size_t n = std::min(previousPositions.size(), sprites.size());
    if (n == 0) return;
    auto place = [this](size_t i) {
        if (engine::SpriteRenderer* s = sprites[i].Get()) s->GetTransform().SetPosition(previousPositions[i]);
    };
    // Runs from the tail forwards so that each entry is copied before it is overwritten; the other
    // way round, every entry would end up with the head's position.
    for (size_t i = n - 1; i > 0; --i) previousPositions[i] = previousPositions[i - 1];
    previousPositions[0] = GetTransform().Position();
    for (size_t i = 0; i < n; ++i) place(i);
    for (size_t i = 1; i < n; ++i) {
        const engine::Vector3 gap = previousPositions[i] - previousPositions[i - 1];
        const float length = glm::length(gap);
        if (length <= maxDistance) continue;
        // Pulls a straggler in along the line to its neighbour. With maxDistance 0.01 and a gap of
        // 0.04 the factor is 0.25, leaving a gap of 0.01. Going from the head outwards, each
        // sprite is measured against a neighbour already corrected, and the result is stored for
        // the next shift.
        previousPositions[i] = previousPositions[i - 1] + gap * (maxDistance / length);
        place(i);
    }
}

void Orb::SetLayerRecursively(engine::Object* object, int newLayer) {
    if (!object) return;
    object->layer = newLayer;
    for (engine::Object* child : object->Children()) SetLayerRecursively(child, newLayer);
}

float Orb::Angle(engine::Vector2 v) {
    // Passing x before y measures clockwise from up. A v of (-1, 0) gives -90, which the next line
    // lifts to 270.
    const float degrees = std::atan2(v.x, v.y) * engine::kRad2Deg;
    return degrees < 0 ? degrees + 360 : degrees;
}

// ---------------------------------------------------------------------------
// life

void Orb::DespawnAfterDelay(float lifeTime) {
    StopRoutine(blinkRoutine);
    if (IsActiveAndEnabled()) blinkRoutine = StartRoutine(LifeTimeRoutine(lifeTime));
}

engine::Routine Orb::LifeTimeRoutine(float lifeTime) {
    // Short lives still get half a second before blinking: a lifeTime of 1 waits 0.5 s and blinks
    // 0.5 s. At 0.25 the wait is still 0.5 s, the remainder is negative and the blink loop is
    // skipped.
    const float wait = engine::Clamp(lifeTime - 2, 0.5f, lifeTime + 0.5f);
    for (float elapsed = 0; elapsed < wait;) {
        co_await engine::EndOfFrame{};
        elapsed += engine::Time::DeltaTime();
    }
    // The head blinks: hidden first, then shown and hidden in turn.
    bool hidden = false;
    // Counts up from a negative start, and the head switches once it is back at 0. With steps of
    // 0.02 s a hidden spell goes -0.05, -0.03, -0.01, 0.01 and so lasts three frames.
    float phase = 0;
    for (float elapsed = 0; elapsed < lifeTime - wait;) {
        if (!hidden && phase >= 0) {
            hidden = true;
            phase = -kBlinkHidden;
            SetHeadActive(false);
        } else if (hidden && phase >= 0) {
            hidden = false;
            phase = -kBlinkShown;
            SetHeadActive(true);
        }
        co_await engine::EndOfFrame{};
        const float step = engine::Time::DeltaTime() * generalFactor;
        elapsed += step;
        phase += step;
    }
    // The loop can end with the head hidden, and the fade needs it back.
    SetHeadActive(true);
    blinkRoutine = {};
    FadeOut(true, "OrbFadeOut");
}

void Orb::Die(bool animate, bool manual) {
    // isDead lets only the first death through. The trajectory's death after arrival passes manual
    // as false, so an orb with manualDeath outlives its arrival.
    if (isDead || (!manual && manualDeath)) return;
    isDead = true;
    SetImpactCollider(false);
    FadeOut(animate, "OrbFadeOut");
}

void Orb::FadeOut(bool animate, std::string_view trigger) {
    CancelInvoke();
    SetImpactCollider(false);
    // Ends the life timer and any blinking, and must precede the start of FadeRoutine, which it
    // would otherwise stop as well.
    StopAllRoutines();
    SetVisible(true);
    engine::Animator* a = animator.Get();
    if (!animate || !a || !GetObject()->ActiveInHierarchy()) {
        Despawn();
        return;
    }
    const int state = engine::Animator::StringToHash(trigger);
    // A missing state skips only the animation; the alpha fade still runs and leads to the
    // despawn.
    if (a->HasState(0, state)) a->Play(state, 0);
    StartRoutine(FadeRoutine());
}

engine::Routine Orb::FadeRoutine() {
    for (float elapsed = 0; elapsed < kFadeDuration;) {
        co_await engine::EndOfFrame{};
        elapsed += engine::Time::DeltaTime() * generalFactor;
        // At 0.025 s of the 0.1 s the alpha is 0.75. The max keeps a last frame that overshoots
        // from giving a negative alpha.
        SetColors(mainColor, secondaryColor, orbColor, std::max(0.0f, 1 - elapsed / kFadeDuration));
    }
    Despawn();
}

void Orb::Despawn() {
    // Listeners are told first, while the orb has not yet been handed back to the pool.
    onDespawn.Invoke(this);
    scaleFactor = 1;
    if (Recyclable* r = recyclable.Get())
        r->ForceDespawn();
    else
        Recycler::Despawn(GetObject());
}

// Binds each member to a registered name. Live state such as target, isDead and the launch counter
// is not registered here.
void Orb::Describe(engine::TypeBuilder<Orb>& t) {
    t.Field("orbColor", &Orb::orbColor);
    t.Field("mainColor", &Orb::mainColor);
    t.Field("secondaryColor", &Orb::secondaryColor);
    t.Field("trailrender", &Orb::trailrender);
    t.Field("glow", &Orb::glow);
    t.Field("recyclable", &Orb::recyclable);
    t.Field("sprites", &Orb::sprites);
    t.Field("impact", &Orb::impact);
    t.Field("maxSpeed", &Orb::maxSpeed);
    t.Field("maxDistance", &Orb::maxDistance);
    t.Field("duration", &Orb::duration);
    t.Field("physics", &Orb::physics);
    t.Field("worldLayer", &Orb::worldLayer);
    t.Field("guiLayer", &Orb::guiLayer);
    t.Field("animator", &Orb::animator);
    t.Field("hasAnimationEvent", &Orb::hasAnimationEvent);
    t.Field("initialVelocity", &Orb::initialVelocity);
    t.Field("delayBeforeDespawn", &Orb::delayBeforeDespawn);
    t.Field("baseScale", &Orb::baseScale);
    t.Field("scaleFactor", &Orb::scaleFactor);
    t.Field("manualDeath", &Orb::manualDeath);
    t.Method("OnGetToTargetEvent", &Orb::OnGetToTargetEvent);
    t.Method("UpdateTrailPosition", &Orb::UpdateTrailPosition);
}

}  // namespace morvex
