/*
 * Runs an entity from spawn to despawn: its gauges, movement, target, facing, animation, sounds
 * and the states stun, lock, freeze and death. Init gathers the components once; Reset restores
 * the starting values and Spawn opens a life, which OnFrame then ages until Despawn or
 * ApplyDespawn closes it and deactivates the object. Health and mover events come in through
 * handlers bound on enable, and these lead to Hurt, Die, Idle or a new time scale. Entities can be
 * chained by parent: the frozen and attacked flags, the last impact, the body and the animator are
 * read from the root of the chain, so a child answers as its root does.
 */
#include "game/actors/Entity.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <typeinfo>

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/Body.h"
#include "game/actors/EntityAnimation.h"
#include "game/actors/EntityVariant.h"
#include "game/actors/EntityUpgrades.h"
#include "game/actors/GaugeManager.h"
#include "game/actors/HealthManager.h"
#include "game/actors/HitBox.h"
#include "game/actors/Impact.h"
#include "game/actors/Skill.h"
#include "game/actors/TimeScaleManager.h"
#include "game/ai/NavMap.h"
#include "game/ai/NavMover.h"
#include "game/ai/NavPoint.h"
#include "game/core/GameManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraShake.h"
#include "game/presentation/EntitySoundKeys.h"
#include "game/story/CutsceneManager.h"

namespace morvex {

namespace {

bool Contains(const std::vector<std::string>& list, std::string_view value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// A null object counts as standing at the world origin.
engine::Vector3 PositionOf(const engine::Object* object) {
    return object ? object->GetTransform().Position() : engine::Vector3{0, 0, 0};
}

// The unsigned angle in degrees between two vectors from the origin; 0 when either is zero.
float UnsignedAngle(engine::Vector2 a, engine::Vector2 b) {
    // For (1, 0) and (0, 2) the lengths multiply to 2 and the dot product is 0, so the cosine is 0
    // and the angle 90 degrees.
    float lengths = glm::length(a) * glm::length(b);
    if (lengths <= 1e-15f) return 0;
    // Rounding can push the quotient a little past 1 for parallel vectors, and acos would then
    // return NaN.
    float c = std::clamp(glm::dot(a, b) / lengths, -1.f, 1.f);
    return glm::degrees(std::acos(c));
}

}  // namespace

// The strings are names of their own, separate from the C++ identifiers: "Idle" leads to OnIdle,
// not to Idle. Renaming a member therefore does not rename its entry, and changing a string
// changes what callers by name have to use.
void Entity::Describe(engine::TypeBuilder<Entity>& t) {
    t.Base<ExtendedBehaviour>();
    t.Field("parent", &Entity::parent);
    t.Field("displayName", &Entity::displayName);
    t.Field("codeName", &Entity::codeName);
    t.Field("difficultyLevel", &Entity::difficultyLevel);
    t.Field("baseScore", &Entity::baseScore);
    t.Field("initialState", &Entity::initialState);
    t.Field("tags", &Entity::tags);
    t.Field("enemiesTags", &Entity::enemiesTags);
    t.Field("shiftAtSpawn", &Entity::shiftAtSpawn);
    t.Field("scaleAtSpawn", &Entity::scaleAtSpawn);
    t.Field("despawnAfterDelay", &Entity::despawnAfterDelay);
    t.Field("spawnDuration", &Entity::spawnDuration);
    t.Field("spawnScale", &Entity::spawnScale);
    t.Field("avoidOccupiedWaypointOnSpawn", &Entity::avoidOccupiedWaypointOnSpawn);
    t.Field("despawnWhenInactive", &Entity::despawnWhenInactive);
    t.Field("manualDespawn", &Entity::manualDespawn);
    t.Field("canBeLimited", &Entity::canBeLimited);
    t.Field("countsAsAlive", &Entity::countsAsAlive);
    t.Field("preventAutoDespawn", &Entity::preventAutoDespawn);
    t.Field("alwaysFaceTarget", &Entity::alwaysFaceTarget);
    t.Field("invertFacing", &Entity::invertFacing);
    t.Field("handlePhysics", &Entity::handlePhysics);
    t.Field("repelFactor", &Entity::repelFactor);
    t.Field("gravityFactor", &Entity::gravityFactor);
    t.Field("impactedByTimescale", &Entity::impactedByTimescale);
    t.Field("completeFreeze", &Entity::completeFreeze);
    t.Field("emitPoint", &Entity::emitPoint);
    t.Field("emitPoints", &Entity::emitPoints);
    t.Field("centerPoint", &Entity::centerPoint);
    t.Field("idColor", &Entity::idColor);
    t.Field("mainColor", &Entity::mainColor);
    t.Field("secondaryColor", &Entity::secondaryColor);
    t.Field("sounds", &Entity::sounds);
    t.Field("impact", &Entity::impact);
    t.Field("hitbox", &Entity::hitbox);
    t.Field("stunningDuration", &Entity::stunningDuration);
    t.Field("lives", &Entity::lives);
    t.Field("animateHurt", &Entity::animateHurt);
    t.Field("stunAfterHurt", &Entity::stunAfterHurt);
    t.Field("hurtWhenFrozen", &Entity::hurtWhenFrozen);
    t.Field("displayLifeBar", &Entity::displayLifeBar);
    t.Field("uniqueLifeBar", &Entity::uniqueLifeBar);
    t.Field("debug", &Entity::debug);
    t.Method("Init", &Entity::Init);
    t.Method("Reset", &Entity::Reset);
    t.Method("Spawn", &Entity::Spawn);
    t.Method("Despawn", &Entity::Despawn);
    t.Method("DespawnNoDelay", &Entity::DespawnNoDelay);
    t.Method("ApplyDespawn", &Entity::ApplyDespawn);
    t.Method("DespawnAfterDelay", &Entity::DespawnAfterDelay);
    t.Method("OffsetSortingOrder", &Entity::OffsetSortingOrder);
    t.Method("ResetSortingOrder", &Entity::ResetSortingOrder);
    t.Method("Interrupt", &Entity::Interrupt);
    t.Method("Idle", &Entity::OnIdle);
    t.Method("Die", &Entity::Die);
    t.Method("Unlock", &Entity::Unlock);
    t.Method("Emote", &Entity::Emote);
    t.Method("ScreenFX", &Entity::ScreenFX);
    t.Method("AnimationEvent", &Entity::AnimationEvent);
    t.Method("Jump", &Entity::Jump);
    t.Method("VerticalJump", &Entity::VerticalJump);
    t.Method("Project", &Entity::Project);
    t.Method("ApplyTimeScaleToPhysics", &Entity::ApplyTimeScaleToPhysics);
    t.ContentCheck(&Entity::CheckContent);
}

// Goes on after each finding, so one pass can report several. The first argument names the field
// concerned and stays empty when the finding belongs to no single field.
void Entity::CheckContent(const engine::ContentErrorSink& error) const {
    engine::Object* object = GetObject();
    if (!object->GetComponent<NavMover>()) error("", "an entity needs a NavMover on its object");
    if (!centerPoint) error("centerPoint", "an entity needs a centre point");
    // InitGauges files gauges by name, and the later of two equal names would replace the earlier
    // in that map, hiding it from GetGauge.
    std::set<std::string, std::less<>> names;
    for (GaugeManager* gauge : object->GetComponents<GaugeManager>())
        if (!names.insert(gauge->gaugeName).second) error("", "two gauges of the entity are named \"" + gauge->gaugeName + "\"");
    if (const HitBox* h = hitbox.Get(); h && h->GetObject()->tag != HitBox::tagName)
        error("hitbox", std::string("the hit box's object needs the tag \"") + HitBox::tagName + "\"");
    // From here on only entities with a controller that has layers are checked; the others leave
    // without an error.
    engine::Animator* anim = object->GetComponent<engine::Animator>();
    const engine::AnimatorController* controller = anim ? anim->Controller() : nullptr;
    if (!controller || controller->layers.empty()) return;
    const engine::AnimatorLayer& layer = controller->layers.front();
    // Despawn(false) fires the animator trigger and does not call ApplyDespawn itself, so the end
    // of an animated despawn hangs on this state's clip. The clip must raise AnimationEvent with
    // the despawn event's name as a string argument; an event with another kind of argument does
    // not count.
    int index = layer.FindState(engine::StateHash(EntityAnimation::despawn));
    bool raises = false;
    if (index >= 0 && layer.states[static_cast<size_t>(index)].clip)
        for (const engine::ClipEvent& e : layer.states[static_cast<size_t>(index)].clip->events) {
            const std::string* name = std::get_if<std::string>(&e.arg);
            if (e.method == "AnimationEvent" && name && *name == EntityAnimation::despawnEvent) raises = true;
        }
    if (!raises)
        error("", "the controller \"" + controller->name + "\" needs a \"Despawn\" state on its first layer raising \"DespawnEvent\"");
}

// ---------------------------------------------------------------------------
// forwarding

Entity* Entity::Root() {
    Entity* e = this;
    // A loop of parents would hang the walk; it stops at the entity it started from.
    while (e->parent && e->parent.Get() != this) e = e->parent.Get();
    return e;
}

// Initialises this entity and each parent up to the root before returning the root's animator,
// which may be null. The other root accessors call it first for that side effect, so they also
// work on an entity that has not woken yet. The walk ends where a parent leads back to the
// starting entity.
engine::Animator* Entity::animator() {
    for (Entity* e = this;; e = e->parent.Get()) {
        e->Init();
        if (!e->parent || e->parent.Get() == this) break;
    }
    return Root()->animator_.Get();
}

// The flag lives on the root only, so freezing shows for each entity of the chain at once.
bool Entity::IsFrozen() {
    animator();  // initialises the chain
    return Root()->isFrozen_;
}

void Entity::SetFrozen(bool value) {
    animator();
    Root()->isFrozen_ = value;
}

bool Entity::IsAttacked() {
    animator();
    return Root()->isAttacked_;
}

void Entity::SetAttacked(bool value) {
    animator();
    Root()->isAttacked_ = value;
}

Impact* Entity::LastReceivedImpact() {
    animator();
    return Root()->lastReceivedImpact_.Get();
}

void Entity::SetLastReceivedImpact(Impact* value) {
    animator();
    Root()->lastReceivedImpact_ = value;
}

engine::Object* Entity::CenterPoint() const { return centerPoint.Get(); }

// Null when the root has no Body among its children; callers test for it.
Body* Entity::body() {
    animator();
    return Root()->body_.Get();
}

// ---------------------------------------------------------------------------
// set-up

void Entity::OnWake() { Init(); }

// Can be reached from waking, from Reset or from animator(), whichever comes first; the flag makes
// later calls return at once.
void Entity::Init() {
    if (initiated) return;
    engine::Object* object = GetObject();
    groundCollider = object->GetComponent<engine::Collider3D>();
    rigidbody = object->GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* rb = rigidbody.Get()) {
        // These are the unscaled values that SetScale multiplies. Reading them again after a
        // scaling would make the factors pile up.
        drag = rb->Drag();
        mass = rb->Mass();
    }
    animator_ = object->GetComponent<engine::Animator>();
    body_ = object->GetComponentInChildren<Body>(true);
    upgrades = object->GetComponent<EntityUpgrades>();
    InitGauges();
    mover = object->GetComponent<NavMover>();
    variant = object->GetComponent<EntityVariant>();
    // The target may still be null here; the sender is what ties the impact to this entity.
    if (Impact* i = impact.Get()) {
        i->sender = this;
        i->target = currentTarget;
    }
    sounds.OnAfterDeserialize();
    sounds.SetEntity(object, mixerGroup);
    sounds.UpdateSounds();
    // Set only at the end, so a call added above that reaches animator() would start Init over
    // again.
    initiated = true;
}

// Clears both lists first, so it can run again after the gauges of the object changed. The vector
// keeps the order of the components and serves the loops over all gauges; the map serves the
// lookup by name. An entity without a HealthManager keeps a null health, which Hurt and BindHealth
// take as nothing to do.
void Entity::InitGauges() {
    health = GetObject()->GetComponent<HealthManager>();
    gauges.clear();
    gaugesWithName.clear();
    for (GaugeManager* gauge : GetObject()->GetComponents<GaugeManager>()) {
        gauges.push_back(gauge);
        gaugesWithName[gauge->gaugeName] = gauge;
    }
}

// A child listens to the game's time scale and leaves the rest to its root: returning at the
// parent test keeps it from binding health and mover events.
void Entity::OnEnable() {
    if (GameManager::HasInstance())
        if (GameManager* gm = GameManager::Instance()) gm->onTimeScaleChange.Add(this, &Entity::OnGameTimeScaleChange);
    if (parent) return;
    if (alwaysFaceTarget) FaceCenter();
    rigidbody = GetObject()->GetComponent<engine::Rigidbody>();
    StopAllSounds();
    BindHealth(true);
    BindMover(true);
    SetAnimatorFloat("Attacked", 0);
    // OnDisable stops the routines, so damage over time that was running has to be started again.
    if (isDotted) StartDamagesOverTime();
}

// Undoes the bindings of OnEnable. Stopping the routines also ends a pending DespawnAfterDelay and
// a running unfreeze transition.
void Entity::OnDisable() {
    BindHealth(false);
    StopAllRoutines();
    BindMover(false);
    if (GameManager::HasInstance())
        if (GameManager* gm = GameManager::Instance()) gm->onTimeScaleChange.Remove(this, &Entity::OnGameTimeScaleChange);
}

// Removes each handler before adding it, so binding twice in a row still leaves one subscription
// each; a doubled OnHurt would report the same damage twice. With false it only removes.
void Entity::BindHealth(bool bind) {
    HealthManager* h = health.Get();
    if (!h) return;
    h->onDepleted.Remove(this, &Entity::OnDie);
    h->onIncreased.Remove(this, &Entity::OnHeal);
    h->onDecreased.Remove(this, &Entity::OnHurt);
    h->onFull.Remove(this, &Entity::OnRecover);
    if (!bind) return;
    h->onDepleted.Add(this, &Entity::OnDie);
    h->onIncreased.Add(this, &Entity::OnHeal);
    h->onDecreased.Add(this, &Entity::OnHurt);
    h->onFull.Add(this, &Entity::OnRecover);
}

// Same remove-then-add pattern as BindHealth. An entity without a mover has nothing to bind.
void Entity::BindMover(bool bind) {
    NavMover* m = mover.Get();
    if (!m) return;
    m->onSpeedChange.Remove(this, &Entity::OnMoverSpeedChange);
    m->onEndMovement.Remove(this, &Entity::OnMoverEnd);
    m->onMovedEvent.Remove(this, &Entity::OnMoverMoved);
    m->onStartMovement.Remove(this, &Entity::OnMoverStart);
    if (!bind) return;
    m->onSpeedChange.Add(this, &Entity::OnMoverSpeedChange);
    m->onEndMovement.Add(this, &Entity::OnMoverEnd);
    m->onMovedEvent.Add(this, &Entity::OnMoverMoved);
    m->onStartMovement.Add(this, &Entity::OnMoverStart);
}

// The value passed is ignored, as UpdateTimeScale reads the current scale itself.
void Entity::OnGameTimeScaleChange(float) { UpdateTimeScale(); }
void Entity::OnMoverSpeedChange(NavMover*, float) { UpdateTimeScale(); }
void Entity::OnMoverMoved(NavMover*, engine::Vector3 from, engine::Vector3 to) { FaceToward(from, to); }
void Entity::OnMoverStart(NavMover*) { Animate(EntityAnimation::move, "", true); }

// A stunned or dead entity can also stop moving, and the idle animation would then replace the one
// that shows its state.
void Entity::OnMoverEnd(NavMover*) {
    UpdateTimeScale();
    if (!IsStun() && !IsDead()) Animate(EntityAnimation::idle);
}

// ---------------------------------------------------------------------------
// one life

void Entity::Reset() {
    // Makes the entity ready for another life, whatever state the last one ended in. Running
    // activity is broken off first, then physics, mover, animation, state and gauges go back to
    // their start. The listeners of onReset come last and find all of that done.
    Init();
    Interrupt();
    CancelAllInvokes();
    engine::Component::CancelInvoke();
    ResetPhysics();
    SetRandomScale();
    // locomotion
    if (NavMover* m = mover.Get()) {
        // The mover is enabled before its own reset and then handed the entity's tags again.
        m->SetEnabled(true);
        m->Reset();
        m->tags = tags;
    }
    isInAir = wasInAir = false;
    if (engine::Rigidbody* rb = rigidbody.Get()) rb->SetVelocity({0, 0});
    // animation
    if (engine::Animator* anim = animator()) anim->SetInteger("State", static_cast<int>(AnimatorState::Normal));
    // A flag left over from the last life would swallow the first animation of this one.
    preventNextAnimation = false;
    if (Body* b = body()) b->Reset();
    ResetState();
    // The held upgrades come off before the gauges go back to their base and
    // on again after: taken off a reset gauge they would undo themselves.
    if (EntityUpgrades* u = upgrades.Get()) u->UnapplyAll();
    ResetGauges();
    ClearDamagesOverTime();
    stunRemainingTime = 0;
    if (EntityUpgrades* u = upgrades.Get()) u->ResetUpgrades();
    if (engine::Object* e = emitPoint.Get()) e->SetActive(false);
    // Lets ApplyDespawn work once more; while this flag stays set, both it and an immediate
    // Despawn return without effect.
    despawnedThisLife_ = false;
    onReset.Invoke(this);
}

void Entity::ResetState() {
    // The damage routine is stopped before isDotted goes false, so no tick from the last life
    // falls into the new one.
    dotRoutine.Stop();
    SetLastReceivedImpact(nullptr);
    SetFrozen(false);
    // Clearing preventAutoDespawn here means that whoever suspends the timed despawn, as a drop
    // does, has to set it again after each reset.
    isDotted = isAttacking = isDespawning = preventAutoDespawn = preventFreezing = false;
    killer = nullptr;
    attackedRemainingTime = 0;
    currentState = initialState;
    previousState = initialState;
    Unlock();
    if (Body* b = body()) b->RemoveCurrentState();
    SetAnimatorFloat("Attacked", 0);
}

// Opens the life: the clock that despawnAfterDelay is measured against restarts at 0 and the spawn
// animation, sound and event go out. It does not refill the gauges or restore the state as a
// whole; that is the work of Reset.
void Entity::Spawn() {
    // A delayed despawn still waiting from before would otherwise end the new life.
    StopAllRoutines();
    CancelAllInvokes();
    engine::Component::CancelInvoke();
    aliveTime = 0;
    preventNextAnimation = false;
    isDespawning = false;
    stunRemainingTime = 0;
    CurrentState().Remove(Property::dead);
    if (engine::Object* e = emitPoint.Get()) e->SetActive(false);
    if (engine::Animator* anim = animator()) anim->SetTrigger(EntityAnimation::spawn);
    // Die switches the hit box object off, so it has to come back on here.
    if (HitBox* h = hitbox.Get()) h->GetObject()->SetActive(true);
    MakeSound(EntityAnimation::spawn, 0);
    despawnedThisLife_ = false;
    onSpawnEvent.Invoke(this);
}

// Two ways to end a life. With noDelay the entity is gone when the call returns; without it the
// animator is triggered and the object stays active until the despawn is applied. An immediate
// call still goes through while an animated despawn is under way, which lets it cut that one
// short.
void Entity::Despawn(bool noDelay) {
    // A life ends once: a second immediate despawn must not raise its event again.
    if (noDelay && despawnedThisLife_) return;
    // Happens on both ways, before the test that may refuse the animated one. Without a map the
    // entity's own target searches return null.
    if (NavMover* m = mover.Get()) m->SetMap(nullptr);
    if (noDelay) {
        // Lifts a freeze first, so that mover, gauge recovery and animator are not carried into
        // the next life in their paused state.
        Unfreeze(0);
        SetTimeScale(1);
        isDespawning = true;
        ApplyDespawn();
        return;
    }
    // An inactive object plays no animation, so only the immediate way can end its life. The
    // isDespawning test keeps a repeated call from firing the trigger again.
    if (isDespawning || !GetObject()->ActiveInHierarchy()) return;
    Unfreeze(0);
    SetTimeScale(1);
    isDespawning = true;
    // The trigger is set directly because Animate refuses as soon as isDespawning is true.
    if (engine::Animator* anim = animator()) anim->SetTrigger(EntityAnimation::despawn);
}

// The one place where a life ends, for the immediate way, the delay routine and calls by name. The
// flag is tested here as well as in Despawn because the routine and calls by name do not pass
// through there.
void Entity::ApplyDespawn() {
    if (despawnedThisLife_) return;
    despawnedThisLife_ = true;
    // A pooled entity comes back for another life; it must not keep this one's target.
    DropTarget();
    // Deactivated before the event is raised, so listeners find the object already inactive. The
    // test spares an object that someone else has switched off.
    if (GetObject()->ActiveSelf()) GetObject()->SetActive(false);
    onDespawnEvent.Invoke(this);
}

void Entity::DespawnAfterDelay(float delay) { StartRoutine(DespawnAfterDelayRoutine(delay)); }

// Goes straight to ApplyDespawn, so no despawn animation is played. If the life has ended in the
// meantime, the flag there makes this do nothing.
engine::Routine Entity::DespawnAfterDelayRoutine(float delay) {
    co_await engine::WaitSeconds{delay};
    ApplyDespawn();
}

// Scales evenly on all axes. With a positive scale, x becomes positive again, which undoes a
// mirroring made by FaceLeft or FaceRight.
void Entity::SetScale(float scale) {
    currentScale = scale;
    GetTransform().SetLocalScale({scale, scale, scale});
    engine::Rigidbody* rb = rigidbody.Get();
    if (!rb || !handlePhysics) return;
    // Size may change weight and drag by a fifth at most: with a mass of 10, a scale of 2 gives 12
    // and a scale of 0.5 gives 8. Both start from the values kept by Init, so repeated calls do
    // not add up.
    float factor = std::clamp(scale, 0.8f, 1.2f);
    rb->SetMass(mass * factor);
    rb->SetDrag(drag * factor);
}

void Entity::SetRandomScale() {
    // A range of (0, 0) means that the current scale is left alone, not that the entity shrinks to
    // nothing.
    if (scaleAtSpawn == engine::Vector2{0, 0}) return;
    SetScale(engine::Random::Global().Range(scaleAtSpawn.x, scaleAtSpawn.y));
}

// ---------------------------------------------------------------------------
// gauges

GaugeManager* Entity::GetGauge(std::string_view name) {
    // Null for an unknown name, and also for a gauge whose reference has gone empty.
    auto it = gaugesWithName.find(name);
    return it == gaugesWithName.end() ? nullptr : it->second.Get();
}

void Entity::ClearGaugesReservations() {
    for (auto& g : gauges)
        if (GaugeManager* gauge = g.Get()) gauge->CancelAllReservations();
}

void Entity::ResetGauges() {
    for (auto& g : gauges)
        if (GaugeManager* gauge = g.Get()) gauge->Reset();
}

void Entity::UpdateGaugesFromChildren() {
    for (auto& g : gauges)
        if (GaugeManager* gauge = g.Get()) gauge->UpdateFromChildren();
}

// ---------------------------------------------------------------------------
// tags and targets

void Entity::SetTags(const std::vector<std::string>& list) {
    // The root's list gets its object's own tag appended, while the mover receives the list as
    // given: {"a"} on an object tagged "b" makes {"a", "b"} on the root and {"a"} on the mover.
    Entity* root = Root();
    root->tags = list;
    root->tags.push_back(root->GetObject()->tag);
    if (NavMover* m = root->mover.Get()) m->tags = list;
}

void Entity::SetEnemiesTags(const std::vector<std::string>& list) { Root()->enemiesTags = list; }

bool Entity::HasTagOnRoot(std::string_view tag) { return Contains(Root()->tags, tag); }

// One match is enough: this object's own tag is tried first, then the root's list. An empty list
// matches nothing.
bool Entity::HasTag(const std::vector<std::string>& list) {
    if (Contains(list, GetObject()->tag)) return true;
    return std::any_of(list.begin(), list.end(), [this](const std::string& t) { return HasTagOnRoot(t); });
}

bool Entity::HasTag(std::string_view tag) { return GetObject()->tag == tag || HasTagOnRoot(tag); }

// Asks one side only: whether the other carries a tag this entity lists as hostile. The answer can
// differ when the two change places.
bool Entity::IsEnemyWith(Entity* other) { return other && other->HasTag(EnemiesTags()); }

Entity* Entity::FindNewEnemyTarget() { return FindClosestTargetWithTag(EnemiesTags(), nullptr); }

// Not a mere query: the result also becomes the current target. When no candidate passes, the old
// target is dropped and null returned; without a mover or a map it returns null early and the old
// target stays.
Entity* Entity::FindClosestTargetWithTag(const std::vector<std::string>& withTags, const std::vector<Entity*>* discarded) {
    NavMover* m = mover.Get();
    NavMap* map = m ? m->Map() : nullptr;
    if (!map) return nullptr;
    engine::Vector3 here = GetTransform().Position();
    Entity* best = nullptr;
    float bestDistance = 0;
    for (const auto& ref : map->movers) {
        NavMover* other = ref.Get();
        Entity* candidate = other ? other->OwnerEntity() : nullptr;
        if (!candidate || !candidate->GetObject()->ActiveInHierarchy() || candidate->IsDead() || !candidate->HasTag(withTags)) continue;
        if (discarded && std::find(discarded->begin(), discarded->end(), candidate) != discarded->end()) continue;
        float distance = glm::distance(here, candidate->GetTransform().Position());
        // The strict comparison keeps the first of two equally distant candidates, in the order of
        // the map's list.
        if (!best || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    SetTarget(best);
    return currentTarget.Get();
}

// Also sets the target, and drops it when no candidate is left. Distances run between centre
// points, with the object's position where there is none, and in x and y only, so depth does not
// count. A candidate exactly at maxRadius is out.
Entity* Entity::FindRandomTargetWithTag(const std::vector<std::string>& withTags, const std::vector<Entity*>* discarded,
                                        float maxRadius) {
    NavMover* m = mover.Get();
    NavMap* map = m ? m->Map() : nullptr;
    if (!map) return nullptr;
    engine::Vector3 here = centerPoint ? PositionOf(centerPoint.Get()) : GetTransform().Position();
    std::vector<Entity*> candidates;
    for (const auto& ref : map->movers) {
        NavMover* other = ref.Get();
        Entity* candidate = other ? other->OwnerEntity() : nullptr;
        if (!candidate || candidate->IsDead() || !candidate->HasTag(withTags)) continue;
        if (discarded && std::find(discarded->begin(), discarded->end(), candidate) != discarded->end()) continue;
        engine::Vector3 there = candidate->centerPoint ? PositionOf(candidate->centerPoint.Get()) : candidate->GetTransform().Position();
        if (glm::distance(engine::Vector2{here}, engine::Vector2{there}) >= maxRadius) continue;
        candidates.push_back(candidate);
    }
    // The index relies on the integer Range leaving out its upper bound: three candidates give 0,
    // 1 or 2. The empty case is kept apart because there is no index to draw.
    Entity* chosen = candidates.empty()
                         ? nullptr
                         : candidates[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(candidates.size())))];
    SetTarget(chosen);
    return currentTarget.Get();
}

// Ends the death subscription together with the target, so an entity is not told of the death of
// one it no longer aims at. Unlike SetTarget(nullptr) it does not turn the entity, which suits an
// entity about to be deactivated.
void Entity::DropTarget() {
    if (Entity* old = currentTarget.Get(); old && isSubscribedToTargetEvents) old->onDeathEvent.Remove(this, &Entity::OnTargetDies);
    isSubscribedToTargetEvents = false;
    currentTarget = nullptr;
}

// Dropping the old target first keeps a repeated call with the same entity at one subscription.
void Entity::SetTarget(Entity* entity) {
    DropTarget();
    currentTarget = entity;
    if (entity) {
        entity->onDeathEvent.Add(this, &Entity::OnTargetDies);
        isSubscribedToTargetEvents = true;
    }
    FaceTarget();
}

// Runs while the dead entity's onDeathEvent is being raised, and SetTarget removes this very
// listener from it, so the event has to bear changes during its call. The target is cleared before
// onTargetDeathEvent goes out, so a new one chosen by a listener is not wiped afterwards. Without
// listeners the dead target is kept.
void Entity::OnTargetDies(Entity* dead) {
    if (dead != currentTarget.Get() || !onTargetDeathEvent.HasListeners()) return;
    SetTarget(nullptr);
    Idle(false, false);
    onTargetDeathEvent.Invoke(this);
}

// The reference alone is not enough, as a target can stay set after its death or deactivation.
bool Entity::HasTarget() const {
    Entity* target = currentTarget.Get();
    return target && !target->IsDead() && target->GetObject()->ActiveInHierarchy();
}

// HasTarget has to come first, since it guards the access through currentTarget.
bool Entity::HasTargetWithTag(const std::vector<std::string>& withTags) { return HasTarget() && currentTarget->HasTag(withTags); }

bool Entity::CurrentTargetIsEnemy() { return HasTarget() && IsEnemyWith(currentTarget.Get()); }

// Fills an empty list with the single emit point on first use, and that entry may be an empty
// reference. Later changes of emitPoint do not reach the list.
const std::vector<engine::Ref<engine::Object>>& Entity::GetEmitPoints() {
    if (emitPoints.empty()) emitPoints.push_back(emitPoint);
    return emitPoints;
}

// Takes over the values of a template entity. With onlyEntity the mover, gauges and skills are
// left as they are; otherwise each of them copies from its counterpart, and parts that have no
// counterpart here are passed over.
void Entity::CopyFrom(Entity& source, bool onlyEntity) {
    codeName = source.codeName;
    displayName = source.displayName;
    difficultyLevel = source.difficultyLevel;
    baseScore = source.baseScore;
    shiftAtSpawn = source.shiftAtSpawn;
    scaleAtSpawn = source.scaleAtSpawn;
    repelFactor = source.repelFactor;
    stunningDuration = source.stunningDuration;
    handlePhysics = source.handlePhysics;
    mainColor = source.mainColor;
    secondaryColor = source.secondaryColor;
    spawnScale = source.spawnScale;
    spawnDuration = source.spawnDuration;
    animateHurt = source.animateHurt;
    completeFreeze = source.completeFreeze;
    stunAfterHurt = source.stunAfterHurt;
    canBeLimited = source.canBeLimited;
    manualDespawn = source.manualDespawn;
    despawnWhenInactive = source.despawnWhenInactive;
    despawnAfterDelay = source.despawnAfterDelay;
    lives = source.lives;
    alwaysFaceTarget = source.alwaysFaceTarget;
    displayLifeBar = source.displayLifeBar;
    uniqueLifeBar = source.uniqueLifeBar;
    gravityFactor = source.gravityFactor;
    // Goes through SetTags so that this object's own tag is added to the template's list and the
    // mover hears of the change.
    SetTags(source.Tags());
    enemiesTags = source.EnemiesTags();
    avoidOccupiedWaypointOnSpawn = source.avoidOccupiedWaypointOnSpawn;
    sounds.CopyFrom(source.sounds);
    if (HitBox* mine = hitbox.Get())
        if (HitBox* theirs = source.hitbox.Get())
            mine->GetTransform().SetLocalScale(theirs->GetTransform().LocalScale());
    if (onlyEntity) return;
    if (NavMover* m = mover.Get())
        if (NavMover* other = source.mover.Get()) m->CopyFrom(*other);
    // Each template gauge is copied by the first gauge of this object of exactly its type.
    for (GaugeManager* from : source.GetObject()->GetComponents<GaugeManager>()) {
        // Comparing typeid asks for exactly the same class, so a derived gauge does not stand in
        // for its base. That equality is also what permits the static_cast below.
        const std::type_info& wanted = typeid(*from);
        for (const auto& component : GetObject()->Components()) {
            engine::Component& candidate = *component;
            if (typeid(candidate) != wanted) continue;
            static_cast<GaugeManager&>(candidate).CopyFrom(*from, true);
            break;
        }
    }
    for (Skill* from : source.GetObject()->GetComponents<Skill>())
        if (Skill* skill = GetSkill(typeid(*from), from->skillName)) {
            skill->CopyFrom(*from);
            skill->SetEnabled(from->IsEnabled());
        }
}

// Prefers a skill of exactly this class with the given name and falls back to the first of the
// class. With two skills "a" and "b", asking for "b" gives the second and asking for "c" gives the
// first. Null means that there is no skill of that class.
Skill* Entity::GetSkill(const std::type_info& type, std::string_view name) const {
    Skill* first = nullptr;
    for (const auto& component : GetObject()->Components()) {
        engine::Component& candidate = *component;
        if (typeid(candidate) != type) continue;
        auto* skill = dynamic_cast<Skill*>(&candidate);
        if (!skill) continue;
        if (skill->skillName == name) return skill;
        if (!first) first = skill;
    }
    return first;
}

void Entity::CameraShake(engine::Object* shake) {
    if (!shake) return;
    // The namespace is spelled out because, inside Entity, CameraShake means this method and not
    // the class.
    if (CameraManager* camera = CameraManager::Instance()) camera->Shake(shake->GetComponent<morvex::CameraShake>());
}

void Entity::ScreenFX() {
    if (CutsceneManager* cutscenes = CutsceneManager::Instance()) cutscenes->ScreenFX(mainColor, 0.5f);
}

// ---------------------------------------------------------------------------
// state

bool Entity::IsStun() { return CurrentState().HasKey(Property::stun); }
bool Entity::IsLocked() { return CurrentState().Contains(Property::locked, true); }
bool Entity::IsDead() { return CurrentState().Contains(Property::dead, true); }

// True already when the health gauge is empty but Die has not run yet; OnFrame uses the gap
// between this and IsDead to catch up on the death.
bool Entity::ShouldBeDead() {
    HealthManager* h = health.Get();
    return (h && h->Amount() == 0) || IsDead();
}

// Breaks off what the entity is doing, without touching its state or playing an animation. Idle,
// Stun, Lock, Freeze, Die and Reset build on it, so a listener of onInterruptEvent hears from each
// of them.
void Entity::Interrupt() {
    CancelAllInvokes();
    engine::Component::CancelInvoke();
    ClearGaugesReservations();
    if (NavMover* m = mover.Get()) m->StopMoving(true);
    isAttacking = false;
    onInterruptEvent.Invoke(this);
}

// A stunned entity goes idle only with force, which OnFrame uses when the stun runs out; a dead
// one does not at all. With onlyAnimation nothing is interrupted, the previous state is not
// recorded and no idle event is raised, but stun and hurt are still taken off.
void Entity::Idle(bool force, bool onlyAnimation) {
    if (IsDead() || (IsStun() && !force)) return;
    if (!onlyAnimation) {
        Interrupt();
        // Recorded before stun and hurt are removed, so the previous state still shows them.
        PreviousState() = CurrentState();
    }
    ClearGaugesReservations();
    isAttacking = false;
    CurrentState().Remove(Property::stun);
    CurrentState().Remove(Property::hurt);
    wasInAir = false;
    Animate(EntityAnimation::idle);
    if (!onlyAnimation) onIdleEvent.Invoke(this);
}

// Locking a locked entity does not interrupt it again but raises the event once more. With
// onlyState the lock is set without an interruption or animation.
void Entity::Lock(bool onlyState) {
    if (!IsLocked()) {
        CurrentState().Add(Property::locked);
        if (!onlyState) Interrupt();
    }
    onLockEvent.Invoke(this);
    if (!onlyState) Animate(EntityAnimation::locked, "", true);
}

void Entity::Unlock() {
    if (!IsLocked()) return;
    CurrentState().Remove(Property::locked);
    // The locked state must be off by now. Idle starts the idle animation and the repel animation
    // below is played after it, so the latter is the one seen.
    Idle(false, false);
    onUnlockEvent.Invoke(this);
    Animate(EntityAnimation::repel, "", true);
}

void Entity::Stun(bool animate, float factor) {
    if (IsDead()) return;
    // Set before Interrupt: should stopping the mover raise its end event, OnMoverEnd finds the
    // stun and does not start the idle animation.
    CurrentState().Add(Property::stun);
    onStunEvent.Invoke(this);
    Interrupt();
    if (animate) Animate(EntityAnimation::stun);
    // A stun already running is not prolonged by another. With a range of 1 to 2 s and a factor of
    // 0.5, a new one lasts between 0.5 and 1 s.
    if (stunRemainingTime <= 0) stunRemainingTime = engine::Random::Global().Range(stunningDuration.x, stunningDuration.y) * factor;
}

void Entity::CheckIfStun() {
    // Gives a stun that came with the state itself, and so has no time left to count, its event,
    // animation and duration.
    if (CurrentState().HasKey(Property::stun)) Stun(true, 1);
}

// Shows damage and does not take it: when it comes from OnHurt the gauge has already gone down,
// and Freeze calls it with 0 damage. An entity without health cannot be hurt, and a stunned one
// only with force.
void Entity::Hurt(float damages, bool animate, bool force) {
    if (IsDead() || !health || (IsStun() && !force)) return;
    onHurtEvent.Invoke(this, damages);
    // Only damage from an attack stuns. The attacked flag is cleared in each OnFrame, so it has to
    // have been set since the last one.
    if (stunAfterHurt && IsAttacked()) Stun(false, 1);
    CurrentState().Add(Property::hurt);
    if (!animate) return;
    MakeSound("Hurt", 0);
    // A locked entity keeps its locked pose; state, event and sound have been given all the same.
    if (IsLocked()) return;
    Animate(EntityAnimation::hurt, "", true);
    // The trigger would take a despawning animator out of its despawn, whose
    // end returns the entity to the pool.
    if (engine::Animator* anim = animator(); anim && !isDespawning) anim->SetTrigger("Hurt");
}

// Brings everything to a halt, shows the death and only then marks it and tells the listeners.
// Calls on an entity already dead do nothing. The object stays active; it leaves with a later
// despawn.
void Entity::Die(bool animate) {
    if (IsDead()) return;
    timeOfDeath = static_cast<float>(engine::Time::GameTime());
    // Has to precede the "Death" sound below, which it would otherwise cancel.
    StopAllSounds();
    Unfreeze(0);
    if (isInAir) PreparePhysics();  // so that the body falls
    if (HitBox* h = hitbox.Get()) h->GetObject()->SetActive(false);
    if (Body* b = body()) {
        b->RemoveCurrentState();
        b->OffsetSortingOrder(10);
    }
    isDying = true;
    SetTimeScale(1);
    if (auto* ts = GetObject()->GetComponent<TimeScaleManager>()) ts->Reset();
    if (HealthManager* h = health.Get()) {
        h->ForceAmount(0);
        // A gauge that went on recovering would rise again, and OnHeal takes the dead state off.
        h->StopRecovery();
    }
    if (NavMover* m = mover.Get()) {
        m->StopMoving(false);
        m->StopRotating();
    }
    if (animate) {
        // Otherwise a pending skip would swallow the death animation.
        preventNextAnimation = false;
        if (engine::Animator* anim = animator()) {
            anim->SetTrigger(EntityAnimation::die);
            anim->SetInteger("State", static_cast<int>(AnimatorState::Dead));
        }
        Animate(EntityAnimation::die, "", true);
        MakeSound("Death", 0);
    }
    // Marked before the event, so listeners see a dead entity and target searches they start pass
    // over it. The closing Interrupt comes after, when Idle is already refused.
    CurrentState().Add(Property::dead);
    onDeathEvent.Invoke(this);
    Interrupt();
}

// The first killer is kept and later ones are ignored. The killer is told before the death takes
// place; null is accepted and means a death without a killer.
void Entity::GetKilledBy(Entity* by) {
    if (killer || IsDead()) return;
    killer = by;
    if (by) by->OnHasKilled(this);
    Die(true);
}

// Acts on a root only, as a child just loses its running unfreeze transition and gets time scale
// 1. Freezing an already frozen entity starts the freeze anew without hurting it again.
void Entity::Freeze(bool showState) {
    // A transition still running would keep raising the time scale and thaw the entity under the
    // new freeze.
    StopUnfreezeroutine();
    if (parent || IsDead()) return;
    engine::Animator* anim = animator();
    if (showState && anim) anim->SetBool("Frozen", true);
    if (!IsFrozen() && hurtWhenFrozen) {
        Interrupt();
        Hurt(0, true, false);
    }
    if (NavMover* m = mover.Get()) m->Pause();
    SetFrozen(true);
    // Without completeFreeze the entity is slowed to three quarters instead of halted.
    SetTimeScale(completeFreeze ? 0.f : 0.75f);
    if (isInAir) RemovePhysics();  // keeps the air state in wasInAir
    CurrentState().Add(Property::frozen);
    for (auto& g : gauges)
        if (GaugeManager* gauge = g.Get()) gauge->PauseRecovery();
    onFreezeEvent.Invoke(this);
}

// Walks from this entity up to the root. Each one gets its time scale back, at once or over the
// transition, but the other marks of the freeze exist on the root and are lifted there
// immediately, even while time is still speeding up.
void Entity::Unfreeze(float transitionDuration) {
    Entity* root = this;
    for (Entity* e = this; e;) {
        if (transitionDuration > 0) {
            e->StopUnfreezeroutine();
            if (e->GetObject()->ActiveInHierarchy()) e->unfreezeRoutine = e->StartRoutine(e->UnfreezeRoutine(transitionDuration));
        } else {
            e->SetTimeScale(1);
        }
        root = e;
        // A parent leading back to the starting entity ends the walk, as in Root.
        Entity* next = e->parent.Get();
        e = next == this ? nullptr : next;
    }
    // Time scales have been restored by now, so Die and Despawn can call this without asking
    // whether the entity is frozen.
    if (!root->IsFrozen()) return;
    if (NavMover* m = root->mover.Get()) m->Resume();
    if (Body* b = root->body()) b->RemoveCurrentState();
    if (engine::Animator* anim = root->animator()) anim->SetBool("Frozen", false);
    // Freeze took the physics away in mid-air; this gives them back so that the fall continues.
    if (root->wasInAir) {
        root->PreparePhysics();
        root->isInAir = true;
    }
    root->CurrentState().Remove(Property::frozen);
    root->SetFrozen(false);
    for (auto& g : root->gauges)
        if (GaugeManager* gauge = g.Get()) gauge->ResumeRecovery();
    root->onUnfreezeEvent.Invoke(root);
}

// The time scale goes to 1 even when no transition was running.
void Entity::StopUnfreezeroutine() {
    if (unfreezeRoutine.IsRunning()) unfreezeRoutine.Stop();
    SetTimeScale(1);
}

engine::Routine Entity::UnfreezeRoutine(float transitionDuration) {
    float elapsed = 0;
    while (elapsed < transitionDuration) {
        // Counts plain frame time, not the entity's own, which may be 0 at the start of the thaw
        // and would never advance. With a transition of 0.5 s and frames of 0.1 s the scale goes
        // 0.2, 0.4, 0.6, 0.8, 1.
        elapsed += engine::Time::DeltaTime();
        SetTimeScale(std::min(1.f, elapsed / transitionDuration));
        co_await engine::EndOfFrame{};
    }
    SetTimeScale(1);
}

// The attack counts as begun only if Animate accepts it, so a dead or despawning entity is not
// left marked as attacking.
bool Entity::Attack(const std::string& trigger) {
    if (NavMover* m = mover.Get()) m->StopMoving(false);
    isAttacking = Animate(trigger);
    return isAttacking;
}

void Entity::Emote() {
    Animate("Howl", "", true);
    MakeSound("Emote", 0);
}

// The gauge has gone down; the hurt animation is kept for losses caused by an attack, so damage
// from other sources is not animated.
void Entity::OnHurt(GaugeManager*, float damages) { Hurt(damages, animateHurt && IsAttacked(), false); }

// Any rise of the health gauge brings the entity out of the dead state, in the animator too.
void Entity::OnHeal(GaugeManager*, float) {
    CurrentState().Remove(Property::dead);
    if (engine::Animator* anim = animator()) anim->SetInteger("State", static_cast<int>(AnimatorState::Normal));
}

void Entity::OnRecover(GaugeManager*) {
    CurrentState().Remove(Property::hurt);
    if (engine::Animator* anim = animator()) anim->SetInteger("State", static_cast<int>(AnimatorState::Normal));
}

void Entity::OnDie(GaugeManager*) { Die(true); }

// ---------------------------------------------------------------------------
// time

void Entity::SetTimeScale(float value) {
    // The entity's own factor; it takes effect through UpdateTimeScale, which joins it with that
    // of the game.
    timeScale_ = value;
    UpdateTimeScale();
}

// A partly frozen entity at 0.75 in a game running at 0.5 lives at 0.375. The game's factor counts
// as 1 without a manager or when impactedByTimescale is off.
float Entity::globalTimeScale() const {
    float game = 1;
    if (impactedByTimescale && GameManager::HasInstance())
        if (GameManager* gm = GameManager::Instance()) game = gm->gameTimeScale();
    return timeScale_ * game;
}

// Without a rigidbody nothing is passed on. The mover gets the scale even while the object is
// inactive, the animator only when it is active.
void Entity::UpdateTimeScale(float) {
    if (!rigidbody) return;
    float global = globalTimeScale();
    NavMover* m = mover.Get();
    if (m) m->timeScale = global;
    if (!GetObject()->ActiveInHierarchy()) return;
    engine::Animator* anim = animator();
    if (!anim) return;
    float game = 1;
    if (GameManager::HasInstance())
        if (GameManager* gm = GameManager::Instance()) game = gm->gameTimeScale();
    anim->SetSpeed(game);
    anim->SetFloat("TimeScale", global);
    // A mover without an animation speed has no move animation to scale.
    float moveScale = m && m->animationSpeed != 0 ? m->UnscaledSpeed() / m->animationSpeed * global : 0;
    // The move animation keeps step with the ground: an unscaled speed of 3 over an animation
    // speed of 2 at scale 0.5 gives 0.75.
    anim->SetFloat("MoveScale", moveScale);
}

// Returns 0 outside Play when asked to, so timers built on it stand still during other game
// states.
float Entity::DeltaTime(bool inPlayModeOnly, bool useGlobalTimeScale) const {
    if (inPlayModeOnly && !GameManager::StateIs(GameState::Play)) return 0;
    float dt = engine::Time::DeltaTime();
    return useGlobalTimeScale ? dt * globalTimeScale() : dt;
}

void Entity::SetAnimatorFloat(std::string_view name, float value) {
    if (engine::Animator* anim = animator()) anim->SetFloat(name, value);
}

// ---------------------------------------------------------------------------
// animation

bool Entity::Animate(const std::string& trigger, const std::string&, bool forceAnimation) {
    if (debug) engine::Log::Info(GetObject()->name + " animation " + trigger);
    engine::Animator* anim = animator();
    // The skip flag is used up by the first refused call, whatever the reason for the refusal, so
    // it holds back one animation and not several.
    if (isDespawning || (IsDead() && !forceAnimation) || !anim || preventNextAnimation) {
        preventNextAnimation = false;
        return false;
    }
    // A pending return to idle would cut the new animation short.
    engine::Component::CancelInvoke("Idle");
    int hash = engine::StateHash(trigger);
    // A state missing from the first layer is not treated as a refusal: nothing is played, yet the
    // caller gets true. A state already playing starts over.
    if (anim->HasState(0, hash)) anim->Play(hash, 0, 0);
    return true;
}

void Entity::AnimationEvent(std::string eventName) {
    if (eventName == EntityAnimation::attackSound) {
        MakeSound("Attack", 0);
    } else if (eventName == EntityAnimation::faceTargetEvent) {
        FaceTarget();
    }
    // Passed on for each name, including those handled above. The despawn event gets no treatment
    // of its own here and reaches listeners like the rest.
    onAnimationEvent.Invoke(this, eventName);
}

// ---------------------------------------------------------------------------
// facing

bool Entity::IsFacingLeft() const { return GetTransform().LocalScale().x * (invertFacing ? -1.f : 1.f) < 0; }
// Facing is the sign of the x scale, turned round by invertFacing: an x of 1 then means left. At 0
// the entity faces neither way, and FaceLeft and FaceRight leave it alone.
bool Entity::IsFacingRight() const { return GetTransform().LocalScale().x * (invertFacing ? -1.f : 1.f) > 0; }

void Entity::FaceLeft() {
    if (!IsFacingRight()) return;
    engine::Vector3 s = GetTransform().LocalScale();
    GetTransform().SetLocalScale({-s.x, s.y, s.z});
}

void Entity::FaceRight() {
    if (!IsFacingLeft()) return;
    engine::Vector3 s = GetTransform().LocalScale();
    GetTransform().SetLocalScale({-s.x, s.y, s.z});
}

// Compares x only; a purely vertical step keeps the present facing.
void Entity::FaceToward(engine::Vector3 from, engine::Vector3 to) {
    if (from.x < to.x) {
        FaceRight();
    } else if (from.x > to.x) {
        FaceLeft();
    }
}

void Entity::FaceCenter() { FaceToward(GetTransform().Position(), {0, 0, 0}); }

// Without a target the entity turns to the world's centre if it is to face its target at all
// times, and otherwise stays as it is.
void Entity::FaceTarget() {
    Entity* target = currentTarget.Get();
    if (target) {
        FaceToward(GetTransform().Position(), target->GetTransform().Position());
        if (engine::Object* emit = emitPoint.Get()) {
            engine::Object* targetCentre = target->CenterPoint() ? target->CenterPoint() : target->GetObject();
            SetAngle(UnsignedAngle(engine::Vector2{PositionOf(emit)}, engine::Vector2{PositionOf(targetCentre)}));
        }
    } else if (alwaysFaceTarget) {
        FaceCenter();
    }
}

// A null entity, like one that faces neither way, leads to facing right.
void Entity::FaceSameDirection(Entity* other) {
    if (other && other->IsFacingLeft()) {
        FaceLeft();
    } else {
        FaceRight();
    }
}

void Entity::SetAngle(float angle) { SetAnimatorFloat("Angle", angle); }

void Entity::OffsetSortingOrder(int offset) {
    if (Body* b = body()) b->OffsetSortingOrder(offset);
}

void Entity::ResetSortingOrder() {
    if (Body* b = body()) b->ResetSortingOrderAndLayer();
}

void Entity::InvertZAxis(const std::vector<engine::Ref<engine::SpriteRenderer>>& renderers) {
    for (const auto& r : renderers) {
        if (!r) continue;
        engine::Transform& t = r->GetObject()->GetTransform();
        engine::Vector3 p = t.LocalPosition();
        p.z = -p.z;
        t.SetLocalPosition(p);
    }
}

void Entity::SetAimingAngle(float angle) {
    // Expects degrees from 0 to 360. The upper half is mirrored onto the lower: 270 turns the
    // entity over and becomes 90. FaceLeft and FaceRight already allow for invertFacing, so
    // swapping them here makes x positive below 180 and negative from 180 on, inverted or not.
    if (angle < 180) {
        invertFacing ? FaceLeft() : FaceRight();
    } else {
        invertFacing ? FaceRight() : FaceLeft();
        angle = 360 - angle;
    }
    SetAngle(angle);
}

// ---------------------------------------------------------------------------
// sounds

void Entity::MakeSound(const std::shared_ptr<const engine::AudioClip>& clip) {
    // Plays at once and keeps no entry in makeSoundRoutines, so neither the repeat guard nor
    // StopAllSounds applies to it.
    if (!clip) return;
    if (AudioManager* audio = AudioManager::Instance()) {
        engine::Object* at = centerPoint ? centerPoint.Get() : GetObject();
        audio->PlaySound(clip, at, mixerGroup, false, 0, 0.25f);
    }
}

void Entity::MakeSound(const std::string& name, float delay) { MakeSound(EntitySoundKeys::GetId(name), delay); }

void Entity::MakeSound(int soundId, float delay) {
    AudioManager* audio = AudioManager::Instance();
    // An id still listed is pending or was played less than about 0.1 s ago, and a further request
    // for it is dropped rather than queued.
    if (!audio || audio->muteEntities || !GetObject()->ActiveInHierarchy() || makeSoundRoutines.count(soundId)) return;
    // Hosted by the audio service, so that the entity's own stop-all leaves it running.
    makeSoundRoutines[soundId] = audio->StartRoutine(MakeSoundAfterDelay(engine::Ref<Entity>(this), soundId, delay));
}

// Takes a reference instead of relying on this, because the entity can be gone by the time a wait
// ends; it is looked up again after each one.
engine::Routine Entity::MakeSoundAfterDelay(engine::Ref<Entity> self, int soundId, float delay) {
    // Even without a delay the sound waits for the end of the frame, so a StopAllSounds later in
    // the same frame can still cancel it.
    if (delay == 0) {
        co_await engine::EndOfFrame{};
    } else {
        co_await engine::WaitSeconds{delay};
    }
    Entity* e = self.Get();
    if (!e) co_return;
    // An entity despawned meanwhile makes no sound.
    if (!e->GetObject()->ActiveInHierarchy()) {
        e->makeSoundRoutines.erase(soundId);
        co_return;
    }
    e->sounds.Play(soundId);
    // Keeps the id listed a little longer, which merges quick repeats of the same sound into one.
    co_await engine::WaitSeconds{0.1f};
    if (Entity* still = self.Get()) still->makeSoundRoutines.erase(soundId);
}

// Cancels waiting sounds and forgets their ids, so the same ids are accepted again right away, as
// Die needs for its own sound.
void Entity::StopAllSounds() {
    for (auto& [id, handle] : makeSoundRoutines) handle.Stop();
    makeSoundRoutines.clear();
}

// ---------------------------------------------------------------------------
// frame

void Entity::OnFrame() {
    if (previousTimeScale > 0) RestorePhysicsScale();
    float dt = engine::Time::DeltaTime();
    engine::Animator* anim = animator();
    if (anim && anim->GetObject()->ActiveInHierarchy()) {
        // Turns the remaining time into a 1 or 0 for the animator. With 0.05 s left and a frame of
        // 0.1 s the time is held at 0 and the parameter falls to 0 in the same frame.
        if (attackedRemainingTime > 0) {
            attackedRemainingTime = std::max(0.f, attackedRemainingTime - dt);
            anim->SetFloat("Attacked", attackedRemainingTime > 0 ? 1.f : 0.f);
        } else if (anim->GetFloat("Attacked") > 0) {
            anim->SetFloat("Attacked", 0);
        }
    }
    // The stun stands still while the entity is frozen, and otherwise runs at the entity's own
    // time scale without the game's factor.
    if (stunRemainingTime > 0 && IsStun() && !IsFrozen() && !IsDead()) {
        float before = stunRemainingTime;
        stunRemainingTime = before - dt * timeScale_;
        // True in the single frame that crosses half a second, for example from 0.52 to 0.49. A
        // stun that starts at 0.5 s or less, or ends within that frame, has no waking animation.
        if (stunRemainingTime > 0 && before > 0.5f && stunRemainingTime <= 0.5f) {
            if (anim) anim->SetTrigger("Wake");
            Animate("StunStop");
        }
        if (stunRemainingTime <= 0) {
            // Force is needed because the stun state is still set; Idle removes it before
            // listeners hear of the end.
            Idle(true, false);
            onUnstunEvent.Invoke(this);
        }
    }
    // An airborne entity that drops below this height has fallen out of the level and dies.
    if (isInAir && GetTransform().Position().y < -2) Die(true);
    // Catches an entity whose health is empty without Die having run.
    if (ShouldBeDead() && !IsDead()) Die(true);
    isDying = false;
    // The flag lasts until the next frame step, which gives damage dealt in between the chance to
    // be read as an attack.
    SetAttacked(false);
    if (alwaysFaceTarget) FaceTarget();

    // What stands above runs in each game state and for children too. The ageing below is for
    // roots during Play, so a pause does not use up a life.
    if (!GameManager::StateIs(GameState::Play) || parent) return;
    aliveTime += dt;
    if (IsDead()) {
        // A net for the dead whose despawn never came: more than 5 s after the death, or more than
        // 3 s past the planned end. With a despawnAfterDelay of 10 the second limit is 13 s of
        // life.
        bool deadTooLong = engine::Time::GameTime() - timeOfDeath > 5;
        bool pastItsTime = despawnAfterDelay > 0 && aliveTime > despawnAfterDelay + 3;
        if (deadTooLong || pastItsTime) {
            engine::Log::Info(GetObject()->name + " was supposed to be despawned or dead, despawning now.");
            Despawn(true);
        }
        return;
    }
    // Suspends the timed end of a living entity only; the net for dead ones above works
    // regardless.
    if (preventAutoDespawn) return;
    // Takes the animated way, and isDespawning keeps it from being asked again in the frames that
    // follow.
    if (despawnAfterDelay > 0 && aliveTime > despawnAfterDelay && !isDespawning) Despawn(false);
}

}  // namespace morvex
