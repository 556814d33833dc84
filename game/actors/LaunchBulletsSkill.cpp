/*
 * Fires bullets from a skill by giving each one a spell of its own, which spawns, aims and then
 * listens to it. GenerateBullet creates the spell, has it spawn its bullet, and only then arms it
 * with the skill's callbacks and repel values. Arrival, death or despawn comes back through the
 * spell to the skill's OnBulletImpact or OnBulletDeath, which decide when another shot or the end
 * of the skill is due. The ring and the charged variant replace GenerateBullet with a routine that
 * spreads the shot over time.
 */
#include "game/actors/LaunchBulletsSkill.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "game/actors/BulletOrb.h"
#include "game/actors/Entity.h"
#include "game/actors/Impact.h"
#include "game/actors/Orb.h"
#include "game/actors/OrbTrajectory.h"
#include "game/ai/NavMover.h"
#include "game/base/Recyclable.h"
#include "game/core/GameManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/SpecialFX.h"

namespace morvex {

namespace {

// Radians per degree: multiplying turns degrees into radians, dividing turns the result of atan2
// back into degrees.
constexpr float kDegrees = 3.14159265358979f / 180;
// Together with the spell's address this key names its handlers, so Follow and StopFollowing must
// use the same one.
constexpr std::string_view kListenKey = "LaunchBulletSpell";

// A unit vector in the XY plane: 0 gives (1, 0, 0) and 90 gives (0, 1, 0).
engine::Vector3 Direction(float degrees) { return {std::cos(degrees * kDegrees), std::sin(degrees * kDegrees), 0}; }

void PlayClip(const engine::Asset<engine::AudioClip>& clip) {
    if (!clip) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(clip.value, false, 0, 0.25f);
}

// Asked at the start of each GenerateBullet, before it changes anything.
bool Playing() { return GameManager::StateIs(GameState::Play); }

}  // namespace

// ---------------------------------------------------------------------------
// base skill

LaunchBulletsSkill::LaunchBulletsSkill() {
    skillName = "LaunchBullets";
    maxSimultaneousSkillActions = 0;
    // Virtual: a member's own handlers take these slots.
    bulletReachedTargetCallback = [this](Entity* bullet) { OnBulletImpact(bullet); };
    // Both lambdas hold a bare pointer to the skill, so the spell tests its skill reference before
    // it calls them.
    bulletDeathCallback = [this](LaunchBulletSpell* spell) { OnBulletDeath(spell); };
}

void LaunchBulletsSkill::Describe(engine::TypeBuilder<LaunchBulletsSkill>& t) {
    t.Base<RangedAttackSkill>();
    t.Field("damages", &LaunchBulletsSkill::damages);
    t.Field("maxBullets", &LaunchBulletsSkill::maxBullets);
    t.Field("spreadAngle", &LaunchBulletsSkill::spreadAngle);
    t.Field("deadAngle", &LaunchBulletsSkill::deadAngle);
    t.Field("animationTrigger", &LaunchBulletsSkill::animationTrigger);
    t.Field("shouldWaitForBulletDeath", &LaunchBulletsSkill::shouldWaitForBulletDeath);
    t.Field("possibleBulletRepels", &LaunchBulletsSkill::possibleBulletRepels);
    t.Field("maxBulletRepels", &LaunchBulletsSkill::maxBulletRepels);
    t.Field("repelSpeedFactor", &LaunchBulletsSkill::repelSpeedFactor);
    // OnAnimationEvent arms this method by the string "End" and the timed variants cancel it by
    // the same string; the three must agree.
    t.Method("End", &LaunchBulletsSkill::EndWithDoneEvent);
    t.ContentCheck(&LaunchBulletsSkill::CheckContent);
}

void LaunchBulletsSkill::CheckContent(const engine::ContentErrorSink& error) const {
    // GenerateBullet stops at the shorter of the two lists: with 3 templates and 2 counts the
    // third template would never be fired. Surplus counts are not reported.
    if (maxBullets.size() < prefabs.size())
        error("maxBullets", "the skill \"" + skillName + "\" has " + std::to_string(prefabs.size()) + " bullet templates but " +
                                std::to_string(maxBullets.size()) + " bullet counts");
    for (int count : maxBullets)
        if (count < 1) error("maxBullets", "the skill \"" + skillName + "\" fires at least one bullet of each template");
}

int LaunchBulletsSkill::RandomCount(int low, int high) {
    // Equal or reversed bounds give low. Otherwise 1 is added because Range excludes its upper
    // end: RandomCount(2, 4) draws from Range(2, 5), so 2, 3 or 4.
    if (high <= low) return low;
    return engine::Random::Global().Range(low, high + 1);
}

bool LaunchBulletsSkill::Perform(bool force) {
    // ArmSpell clears canSpawnBullet whether or not shouldWaitForBulletDeath is set, but it
    // refuses a cast only when the skill is told to wait.
    if (shouldWaitForBulletDeath && !canSpawnBullet) return false;
    return RangedAttackSkill::Perform(force);
}

void LaunchBulletsSkill::StartProcess() {
    Entity* e = entity.Get();
    if (!e || !e->HasTarget()) {
        End(true);
        return;
    }
    e->FaceTarget();
    e->Animate(animationTrigger);
}

void LaunchBulletsSkill::OnAnimationEvent(Entity* source, std::string eventName) {
    if (!isPerforming()) return;
    RangedAttackSkill::OnAnimationEvent(source, eventName);
    // The base handler can end the skill, so its state is tested a second time before a bullet
    // leaves.
    if (eventName != "UseResourcesEvent" || !isPerforming()) return;
    // Armed before GenerateBullet because the overrides that run longer cancel this timer from
    // inside that call; armed afterwards, it would cut their routines off after 0.1 s.
    if (!shouldWaitForBulletDeath) engine::Component::Invoke("End", 0.1f);
    GenerateBullet();
}

engine::Vector3 LaunchBulletsSkill::EmitPosition() {
    Entity* e = entity.Get();
    engine::Object* emit = e ? e->emitPoint.Get() : nullptr;
    return emit ? emit->GetTransform().Position() : GetEventPosition();
}

void LaunchBulletsSkill::ListenToDeath() {
    Entity* e = entity.Get();
    if (!e) return;
    // Removing first keeps a single handler however many shots are fired; three shots would
    // otherwise leave three.
    e->onDeathEvent.Remove(this, &LaunchBulletsSkill::OnDeath);
    e->onDeathEvent.Add(this, &LaunchBulletsSkill::OnDeath);
}

std::shared_ptr<LaunchBulletSpell> LaunchBulletsSkill::GenerateSpell(engine::Vector3 position) {
    return GenerateActionSkill<LaunchBulletSpell>(position);
}

// Call this only once the spell has its bullet: SetMaxRepelsAndSpeed does nothing without one, and
// canSpawnBullet must not be cleared for a shot that never left.
void LaunchBulletsSkill::ArmSpell(LaunchBulletSpell* spell) {
    spell->SetCallbacks(bulletReachedTargetCallback, bulletDeathCallback);
    canSpawnBullet = false;
    spell->SetMaxRepelsAndSpeed(possibleBulletRepels, repelSpeedFactor);
}

void LaunchBulletsSkill::GenerateBullet() {
    if (!Playing()) return;
    ListenToDeath();
    for (size_t i = 0; i < prefabs.size() && i < maxBullets.size(); ++i) {
        // With maxBullets {3, 1} a shot has one to three bullets of template 0 and exactly one of
        // template 1.
        const int count = RandomCount(1, maxBullets[i]);
        for (int b = 0; b < count; ++b) {
            std::shared_ptr<LaunchBulletSpell> spell = GenerateSpell(EmitPosition());
            // A spell that could not spawn has already ended itself, so it is skipped and the next
            // bullet is still tried.
            if (!spell || !spell->GenerateBulletOrb(static_cast<int>(i))) continue;
            ArmSpell(spell.get());
        }
    }
}

void LaunchBulletsSkill::OnBulletImpact(Entity* bulletEntity) {
    BulletOrb* bullet = bulletEntity ? bulletEntity->GetObject()->GetComponent<BulletOrb>() : nullptr;
    // The count grows by one per qualifying arrival. Starting at 0, a bullet that arrives without
    // a repel raises it to 1; from then on an arrival needs a repelCount of at least 1 to raise it
    // to 2, until maxBulletRepels is reached. An arrival without a BulletOrb teaches nothing but
    // still frees the next shot.
    if (bullet && bullet->repelCount >= possibleBulletRepels && possibleBulletRepels < maxBulletRepels) ++possibleBulletRepels;
    canSpawnBullet = true;
}

void LaunchBulletsSkill::OnBulletDeath(LaunchBulletSpell*) { canSpawnBullet = true; }

void LaunchBulletsSkill::OnDeath(Entity*) { End(true); }

void LaunchBulletsSkill::CopyFrom(Skill& source) {
    RangedAttackSkill::CopyFrom(source);
    auto* other = dynamic_cast<LaunchBulletsSkill*>(&source);
    // A source of another kind has given its shared base fields by now and has nothing more to
    // offer. The live canSpawnBullet and possibleBulletRepels are not taken over from a matching
    // source either.
    if (!other) return;
    maxBullets = other->maxBullets;
    spreadAngle = other->spreadAngle;
    damages = Damage::Copy(other->damages);
    animationTrigger = other->animationTrigger;
    deadAngle = other->deadAngle;
    shouldWaitForBulletDeath = other->shouldWaitForBulletDeath;
    repelSpeedFactor = other->repelSpeedFactor;
    maxBulletRepels = other->maxBulletRepels;
}

bool LaunchDeadlyBulletsSkill::Perform(bool force) {
    // The wait rule is repeated here and in LaunchFireBallSkill, and both go straight to
    // RangedAttackSkill::Perform. A change to LaunchBulletsSkill::Perform therefore does not reach
    // these two.
    if (shouldWaitForBulletDeath && !canSpawnBullet) return false;
    return RangedAttackSkill::Perform(force);
}

bool LaunchFireBallSkill::Perform(bool force) {
    if (shouldWaitForBulletDeath && !canSpawnBullet) return false;
    return RangedAttackSkill::Perform(force);
}

// ---------------------------------------------------------------------------
// small bullets

void LaunchSmallBulletsSkill::Describe(engine::TypeBuilder<LaunchSmallBulletsSkill>& t) {
    t.Base<LaunchBulletsSkill>();
    t.Field("hasTouchDamage", &LaunchSmallBulletsSkill::hasTouchDamage);
}

// Sets up the shooter's attack area before the base start, which may end the skill at once or
// begin the animation. Without a target, the area and isFlyMode stay as the previous cast left
// them.
void LaunchSmallBulletsSkill::StartProcess() {
    Entity* e = entity.Get();
    Entity* aimed = e ? e->CurrentTarget() : nullptr;
    if (e && e->HasTarget()) {
        NavMover* mover = aimed ? aimed->mover.Get() : nullptr;
        isFlyMode = mover && mover->FreeMovement();
        if (Impact* area = e->impact.Get()) {
            if (isFlyMode && hasTouchDamage) {
                area->damages = Damage::Copy(damages);
                area->target = aimed;
            } else {
                // Clears what an earlier cast against a flyer may have set, so the area does not
                // keep that target when the present one is on the ground.
                area->target = nullptr;
            }
        }
    }
    LaunchBulletsSkill::StartProcess();
}

void LaunchSmallBulletsSkill::CopyFrom(Skill& source) {
    LaunchBulletsSkill::CopyFrom(source);
    if (auto* other = dynamic_cast<LaunchSmallBulletsSkill*>(&source)) hasTouchDamage = other->hasTouchDamage;
}

// ---------------------------------------------------------------------------
// Rozide's ring

LaunchRozideBulletsSkill::LaunchRozideBulletsSkill() { skillName = "LaunchRozideBullets"; }

void LaunchRozideBulletsSkill::Describe(engine::TypeBuilder<LaunchRozideBulletsSkill>& t) {
    t.Base<LaunchBulletsSkill>();
    t.Field("bulletSpawnRadius", &LaunchRozideBulletsSkill::bulletSpawnRadius);
    t.Field("bulletDelay", &LaunchRozideBulletsSkill::bulletDelay);
    t.Field("delayBetweenSpawns", &LaunchRozideBulletsSkill::delayBetweenSpawns);
    t.Field("minBullets", &LaunchRozideBulletsSkill::minBullets);
    t.Field("spawnOffset", &LaunchRozideBulletsSkill::spawnOffset);
    t.Field("bodyImpact", &LaunchRozideBulletsSkill::bodyImpact);
    t.Field("bulletsAudio", &LaunchRozideBulletsSkill::bulletsAudio);
    t.Field("audioDelay", &LaunchRozideBulletsSkill::audioDelay);
    // Must match the string OnAnimationEvent passes to Invoke.
    t.Method("PlaySound", &LaunchRozideBulletsSkill::PlaySound);
    t.ContentCheck(&LaunchRozideBulletsSkill::CheckContent);
}

void LaunchRozideBulletsSkill::CheckContent(const engine::ContentErrorSink& error) const {
    if (minBullets.empty()) {
        error("minBullets", "the skill \"" + skillName + "\" needs the fewest bullets of its ring");
        // The comparison below reads entry 0, so an empty list has to leave here. Only entry 0 of
        // each list matters, as Ring reads no other.
        return;
    }
    if (!maxBullets.empty() && minBullets[0] > maxBullets[0])
        error("minBullets", "the skill \"" + skillName + "\" fires at least more bullets than at most");
}

void LaunchRozideBulletsSkill::StartProcess() {
    Entity* e = entity.Get();
    if (!bodyImpact) bodyImpact = GetObject()->GetComponentInChildren<Impact>(true);
    // A target that is already set is kept; a later cast does not replace it.
    if (Impact* body = bodyImpact.Get(); body && !body->target && e) body->target = e->CurrentTarget();
    LaunchBulletsSkill::StartProcess();
}

void LaunchRozideBulletsSkill::OnAnimationEvent(Entity* source, std::string eventName) {
    if (!isPerforming()) return;
    LaunchBulletsSkill::OnAnimationEvent(source, eventName);
    // The sound's delay runs from the animation event, not from the first bullet of the ring.
    if (eventName == "UseResourcesEvent" && isPerforming()) engine::Component::Invoke("PlaySound", audioDelay);
}

void LaunchRozideBulletsSkill::PlaySound() { PlayClip(bulletsAudio); }

void LaunchRozideBulletsSkill::GenerateBullet() {
    if (!Playing()) return;
    // A ring of 8 bullets at 0.2 s apart takes 1.6 s, far beyond the 0.1 s timer. The state test
    // stands before the cancel, so a shot refused there leaves an armed timer to end the skill.
    engine::Component::CancelInvoke("End");
    StartRoutine(Ring());
}

// Spawns the ring one bullet at a time and keeps spawnedBullets, which BulletGone lowers while the
// routine is still waiting. Without minBullets the low bound is 0; without maxBullets the ring has
// exactly the low count.
engine::Routine LaunchRozideBulletsSkill::Ring() {
    const int low = minBullets.empty() ? 0 : minBullets[0];
    const int high = maxBullets.empty() ? low : maxBullets[0];
    const int n = RandomCount(low, high);
    spawnedBullets = 0;
    // While this is false BulletGone cannot end the skill. Otherwise a first bullet that died
    // before the second was spawned would bring the count to 0 and cut the ring short.
    ringDone = false;
    // The division drops the remainder: 8 bullets stand 45 degrees apart, while 7 stand 51 apart
    // with a last gap of 54.
    const int step = n > 0 ? 360 / n : 0;  // whole degrees
    for (int i = 0; i < n; ++i) {
        Entity* e = entity.Get();
        if (!e) co_return;
        const engine::Vector3 out = Direction(static_cast<float>(i * step));
        // Read again for each bullet, so the ring moves along with a boss that moves during the
        // waits.
        const engine::Vector3 boss = e->GetTransform().Position();
        std::shared_ptr<LaunchBulletSpell> spell = GenerateSpell(boss + bulletSpawnRadius * out + spawnOffset);
        if (spell) {
            // The delay has to be set before the spawn, since that call already hands it to the
            // orb.
            spell->SetBulletDelay(bulletDelay);
            // Spawn point and first target lie on the same ray, at bulletSpawnRadius and at 10
            // from the shifted centre. With the default radius of 0.5 their difference is 9.5
            // times the outward vector, so the bullet starts straight outward.
            if (spell->GenerateBulletOrbAtPositionWithInitialTarget(0, boss + bulletSpawnRadius * out + spawnOffset,
                                                                    boss + 10.0f * out + spawnOffset)) {
                ArmSpell(spell.get());
                ++spawnedBullets;
            }
        }
        co_await engine::WaitSeconds{delayBetweenSpawns};
    }
    ringDone = true;
    // Every bullet already gone, or none out at all.
    if (spawnedBullets <= 0) End(true);
}

void LaunchRozideBulletsSkill::BulletGone() {
    --spawnedBullets;
    // The last bullet may go before or after the final wait: before it, Ring sees the count at 0
    // and ends the skill; after it, this line does. The isPerforming test keeps bullets that land
    // after the skill has ended from ending it again.
    if (spawnedBullets <= 0 && ringDone && isPerforming()) End(true);
}

// Replaces the base handler altogether, so ring bullets teach the skill no repels.
void LaunchRozideBulletsSkill::OnBulletImpact(Entity*) { BulletGone(); }

void LaunchRozideBulletsSkill::OnBulletDeath(LaunchBulletSpell*) { BulletGone(); }

void LaunchRozideBulletsSkill::CopyFrom(Skill& source) {
    LaunchBulletsSkill::CopyFrom(source);
    auto* other = dynamic_cast<LaunchRozideBulletsSkill*>(&source);
    // From here on come the ring's settings; spawnedBullets and ringDone describe a running ring
    // and stay untouched.
    if (!other) return;
    bulletSpawnRadius = other->bulletSpawnRadius;
    bulletDelay = other->bulletDelay;
    delayBetweenSpawns = other->delayBetweenSpawns;
    minBullets = other->minBullets;
    spawnOffset = other->spawnOffset;
    bodyImpact = other->bodyImpact;
    bulletsAudio = other->bulletsAudio;
    audioDelay = other->audioDelay;
}

// ---------------------------------------------------------------------------
// Rozoze's charged bullets

LaunchRozozeBulletsSkill::LaunchRozozeBulletsSkill() { skillName = "LaunchRozozeBullets"; }

void LaunchRozozeBulletsSkill::Describe(engine::TypeBuilder<LaunchRozozeBulletsSkill>& t) {
    t.Base<LaunchBulletsSkill>();
    t.Field("chargePrefab", &LaunchRozozeBulletsSkill::chargePrefab);
    t.Field("chargeScale", &LaunchRozozeBulletsSkill::chargeScale);
    t.Field("bulletSpawnRadiusMin", &LaunchRozozeBulletsSkill::bulletSpawnRadiusMin);
    t.Field("bulletSpawnRadiusMax", &LaunchRozozeBulletsSkill::bulletSpawnRadiusMax);
    t.Field("bulletDelay", &LaunchRozozeBulletsSkill::bulletDelay);
    t.Field("delayBetweenSpawns", &LaunchRozozeBulletsSkill::delayBetweenSpawns);
    t.Field("minBullets", &LaunchRozozeBulletsSkill::minBullets);
    t.Field("bulletSpawnAngle", &LaunchRozozeBulletsSkill::bulletSpawnAngle);
    t.Field("audioClip", &LaunchRozozeBulletsSkill::audioClip);
    t.Field("audioDelay", &LaunchRozozeBulletsSkill::audioDelay);
    // Scheduled by this name in GenerateBullet, whereas Charge schedules EndAfterDelay through its
    // member pointer.
    t.Method("PlaySound", &LaunchRozozeBulletsSkill::PlaySound);
    t.Method("EndAfterDelay", &LaunchRozozeBulletsSkill::EndAfterDelay);
    t.ContentCheck(&LaunchRozozeBulletsSkill::CheckContent);
}

void LaunchRozozeBulletsSkill::CheckContent(const engine::ContentErrorSink& error) const {
    if (minBullets.empty()) {
        error("minBullets", "the skill \"" + skillName + "\" needs the fewest bullets of a shot");
        return;
    }
    // Equal counts pass and give a shot of fixed size.
    if (!maxBullets.empty() && minBullets[0] > maxBullets[0])
        error("minBullets", "the skill \"" + skillName + "\" fires at least more bullets than at most");
}

void LaunchRozozeBulletsSkill::PlaySound() { PlayClip(audioClip); }

void LaunchRozozeBulletsSkill::GenerateBullet() {
    if (!Playing()) return;
    // Charge sets its own end, so the short timer of the base has to go first.
    engine::Component::CancelInvoke("End");
    if (audioClip) engine::Component::Invoke("PlaySound", audioDelay);
    StartRoutine(Charge());
}

// Places each bullet around where the target stands at that moment, so a shot spread over several
// waits follows a moving target.
engine::Routine LaunchRozozeBulletsSkill::Charge() {
    engine::Random& random = engine::Random::Global();
    const int low = minBullets.empty() ? 0 : minBullets[0];
    const int high = maxBullets.empty() ? low : maxBullets[0];
    const int n = RandomCount(low, high);
    for (int i = 0; i < n; ++i) {
        Entity* e = entity.Get();
        Entity* aimed = e ? e->CurrentTarget() : nullptr;
        engine::Object* centre = aimed ? aimed->CenterPoint() : nullptr;
        // The target's centre point is preferred, then its own position. With no target the origin
        // stands in, and a spell that has none either refuses to spawn.
        const engine::Vector3 around =
            centre ? centre->GetTransform().Position() : (aimed ? aimed->GetTransform().Position() : engine::Vector3{0, 0, 0});
        // A bulletSpawnAngle of 90 gives angles from 45 to 135 degrees, centred on straight up.
        // With angle 90 and a radius of 1.2 the bullet appears 1.2 units above the centre.
        const float angle = 90 + random.Range(-bulletSpawnAngle / 2, bulletSpawnAngle / 2);
        const engine::Vector3 at = around + random.Range(bulletSpawnRadiusMin, bulletSpawnRadiusMax) * Direction(angle);
        std::shared_ptr<LaunchBulletSpell> spell = GenerateSpell(at);
        if (spell) {
            spell->SetBulletDelay(bulletDelay);
            if (spell->GenerateBulletOrbAtPosition(0, at)) {
                ArmSpell(spell.get());
                // Set while the bullet was being spawned; the charge effect needs the bullet's
                // object to attach to.
                BulletOrb* bullet = spell->bulletOrb.Get();
                if (Recyclable* charge = chargePrefab.Get(); charge && bullet)
                    SpecialFX::Spawn(charge, bullet->GetObject(), chargeScale, engine::Color{0, 0, 0, 0});
            }
        }
        co_await engine::WaitSeconds{delayBetweenSpawns};
    }
    // The loop has already waited once after the last bullet, so with 0.2 s the end comes about
    // 0.4 s after that bullet appeared. With bulletDelay at 3 s the bullets are still hovering
    // then, and their spells carry on without the skill. A shot of no bullets ends here too.
    Invoke(&LaunchRozozeBulletsSkill::EndAfterDelay, delayBetweenSpawns);
}

void LaunchRozozeBulletsSkill::CopyFrom(Skill& source) {
    LaunchBulletsSkill::CopyFrom(source);
    auto* other = dynamic_cast<LaunchRozozeBulletsSkill*>(&source);
    if (!other) return;
    chargePrefab = other->chargePrefab;
    chargeScale = other->chargeScale;
    bulletSpawnRadiusMin = other->bulletSpawnRadiusMin;
    bulletSpawnRadiusMax = other->bulletSpawnRadiusMax;
    bulletDelay = other->bulletDelay;
    delayBetweenSpawns = other->delayBetweenSpawns;
    minBullets = other->minBullets;
    bulletSpawnAngle = other->bulletSpawnAngle;
    audioClip = other->audioClip;
    audioDelay = other->audioDelay;
}

// ---------------------------------------------------------------------------
// one bullet

LaunchBulletSpell::~LaunchBulletSpell() { StopFollowing(); }

// Fixes the target for the life of the spell; if the entity picks another one later, the bullet
// keeps this one. It has to run before a bullet is requested, because spawning is refused without
// a target.
void LaunchBulletSpell::Start() {
    Skill* s = skill.Get();
    Entity* e = s ? s->entity.Get() : nullptr;
    target = e ? e->CurrentTarget() : nullptr;
}

void LaunchBulletSpell::SetCallbacks(LaunchBulletsSkill::ReachedCallback reached, LaunchBulletsSkill::DeathCallback death) {
    skillBulletReachedTargetCallback = std::move(reached);
    skillBulletDeathCallback = std::move(death);
}

void LaunchBulletSpell::SetMaxRepelsAndSpeed(int count, float repelSpeed) {
    BulletOrb* bullet = bulletOrb.Get();
    if (!bullet) return;
    bullet->maxRepels = count;
    bullet->repelSpeedFactor = repelSpeed;
}

engine::Transform* LaunchBulletSpell::GetBulletTransform() {
    BulletOrb* bullet = bulletOrb.Get();
    return bullet ? &bullet->GetTransform() : nullptr;
}

bool LaunchBulletSpell::GenerateBulletOrb(int index) {
    auto* s = dynamic_cast<LaunchBulletsSkill*>(skill.Get());
    // If the skill is gone or is not a launching skill, the spell's own targetPosition serves as
    // the spawn point.
    return GenerateBulletOrbAtPosition(index, s ? s->EmitPosition() : targetPosition);
}

bool LaunchBulletSpell::GenerateBulletOrbAtPosition(int index, engine::Vector3 position) {
    // Nothing to aim at: no bullet rather than one sent nowhere.
    if (!target || !SpawnPrefab(index, position) || !bulletOrb) {
        // With no bullet to listen to, no later event would end this spell. If InitSpawnedObject
        // has already ended it, this second call does nothing.
        End(true);
        return false;
    }
    return true;
}

bool LaunchBulletSpell::GenerateBulletOrbAtPositionWithInitialTarget(int index, engine::Vector3 position, engine::Vector3 initialTarget) {
    // Must be set before the spawn: InitSpawnedObject reads it and would otherwise send the orb
    // off with a random spread before SetInitTarget could aim it.
    hasSetInitRotation = true;
    if (!GenerateBulletOrbAtPosition(index, position)) return false;
    initTarget = initialTarget;
    SetInitTarget();
    return true;
}

engine::Object* LaunchBulletSpell::TargetCentreObject() const {
    Entity* t = target.Get();
    if (!t) return nullptr;
    engine::Object* centre = t->CenterPoint();
    // Falls back to the target's own object when it has no centre point.
    return centre ? centre : t->GetObject();
}

// Connects the fresh bullet to the spell. GenerateBulletOrbAtPosition tests bulletOrb right after
// SpawnPrefab, so it has to be set here by the time that call returns.
void LaunchBulletSpell::InitSpawnedObject(engine::Object* object) {
    BulletOrb* bullet = object ? object->GetComponent<BulletOrb>() : nullptr;
    Orb* orb = bullet ? bullet->orb.Get() : nullptr;
    if (!bullet || !orb) {
        // bulletOrb stays unset on this path, which makes the spawning call report failure.
        End(true);
        return;
    }
    bulletOrb = bullet;
    auto* s = dynamic_cast<LaunchBulletsSkill*>(skill.Get());
    Entity* shooter = s ? s->entity.Get() : nullptr;
    bullet->SetSender(shooter);
    // Listening starts before the orb is sent off, so a bullet lost early is still noticed.
    Follow(bullet->entity.Get(), shooter);

    engine::Object* aim = TargetCentreObject();
    OrbTrajectory* trajectory = orb->trajectory.Get();
    const float straight = trajectory ? trajectory->GetAngleToTarget(aim) : 0;
    engine::Random& random = engine::Random::Global();
    const bool added = random.Range(0.0f, 1.0f) < 0.5f;
    const float spread = s ? s->spreadAngle : 0;
    const float dead = s ? s->deadAngle : 0;
    // Both angles are full widths, hence the half. A spread of 60 and a dead angle of 20 give (60
    // - 0..40) / 2, so 10 to 30 degrees to either side of the straight line and never closer than
    // 10.
    const float deviation = (spread - random.Range(0.0f, spread - dead)) / 2;
    const engine::Vector3 start = Direction(added ? straight + deviation : straight - deviation);

    Impact* impact = orb->impact.Get();
    if (impact && s) impact->damages = Damage::Copy(s->damages);
    if (!hasSetInitRotation) {
        // The orb's callback holds the spell weakly, so it does not keep the spell alive by
        // itself.
        std::weak_ptr<LaunchBulletSpell> self = std::static_pointer_cast<LaunchBulletSpell>(shared_from_this());
        orb->GetToTarget(
            aim,
            [self](Orb* arrived) {
                if (auto spell = self.lock()) spell->OnBulletReachTarget(arrived);
            },
            0, start, bulletDelay);
    }
    if (impact) impact->sender = shooter;
}

void LaunchBulletSpell::SetInitTarget() {
    BulletOrb* bullet = bulletOrb.Get();
    Orb* orb = bullet ? bullet->orb.Get() : nullptr;
    if (!orb) return;
    const engine::Vector3 from = orb->GetTransform().Position();
    // Only the start direction comes from initTarget; the goal remains the target's centre. From
    // (1, 1) toward (1, 3) the angle is 90 degrees, straight up.
    const engine::Vector3 start = Direction(std::atan2(initTarget.y - from.y, initTarget.x - from.x) / kDegrees);
    std::weak_ptr<LaunchBulletSpell> self = std::static_pointer_cast<LaunchBulletSpell>(shared_from_this());
    orb->GetToTarget(
        TargetCentreObject(),
        [self](Orb* arrived) {
            if (auto spell = self.lock()) spell->OnBulletReachTarget(arrived);
        },
        0, start, bulletDelay);
}

void LaunchBulletSpell::Follow(Entity* bullet, Entity* sender) {
    // Drops handlers from an earlier call so that no event is answered twice.
    StopFollowing();
    if (!bullet) return;
    following_ = true;
    followedBullet_ = bullet;
    followedSender_ = sender;
    // The bullet's own events keep the spell for as long as it flies.
    std::shared_ptr<LaunchBulletSpell> self = std::static_pointer_cast<LaunchBulletSpell>(shared_from_this());
    // These two handlers own the spell, and the cycle lasts until StopFollowing removes them.
    bullet->onDeathEvent.Add(this, kListenKey, [self](Entity* dead) { self->OnBulletDeath(dead); });
    bullet->onDespawnEvent.Add(this, kListenKey, [self](Entity* gone) { self->OnBulletDespawn(gone); });
    if (sender) {
        // The shooter can outlive many bullets, so its handler must not own the spell.
        std::weak_ptr<LaunchBulletSpell> weak = self;
        sender->onDeathEvent.Add(this, kListenKey, [weak](Entity* dead) {
            if (auto spell = weak.lock()) spell->OnSenderDeath(dead);
        });
    }
}

// Removing the bullet's handlers can release the last owner while members are still written below,
// so the event handlers that call this first take a reference of their own. A repeated call finds
// both references null and does nothing more.
void LaunchBulletSpell::StopFollowing() {
    if (Entity* bullet = followedBullet_.Get()) {
        bullet->onDeathEvent.Remove(this, kListenKey);
        bullet->onDespawnEvent.Remove(this, kListenKey);
    }
    if (Entity* sender = followedSender_.Get()) sender->onDeathEvent.Remove(this, kListenKey);
    followedBullet_ = nullptr;
    followedSender_ = nullptr;
    following_ = false;
}

void LaunchBulletSpell::OnBulletReachTarget(Orb*) {
    // Our last owner may be a handler StopFollowing removes.
    std::shared_ptr<SkillAction> hold = shared_from_this();
    BulletOrb* bullet = bulletOrb.Get();
    Entity* arrived = bullet ? bullet->entity.Get() : nullptr;
    // A skill that no longer exists is skipped; the spell still cleans up after itself.
    if (skillBulletReachedTargetCallback && skill) skillBulletReachedTargetCallback(arrived);
    // With the listeners gone, the arrived bullet's later death or despawn is not reported again.
    // The ring counts on this, since a second report would lower spawnedBullets twice.
    StopFollowing();
    End(true);
}

void LaunchBulletSpell::OnBulletDeath(Entity*) {
    // Keeps the spell alive through StopFollowing and End, as on arrival.
    std::shared_ptr<SkillAction> hold = shared_from_this();
    if (skillBulletDeathCallback && skill) skillBulletDeathCallback(this);
    StopFollowing();
    End(true);
}

// Back in the pool before it died or arrived: it is gone all the same.
void LaunchBulletSpell::OnBulletDespawn(Entity* bullet) { OnBulletDeath(bullet); }

void LaunchBulletSpell::OnSenderDeath(Entity*) {
    BulletOrb* bullet = bulletOrb.Get();
    // The spell is not ended here; that is left to the bullet's own death event.
    if (Entity* e = bullet ? bullet->entity.Get() : nullptr) e->Die(true);
}

void LaunchBulletSpell::End(bool sendEndAction) {
    // Several paths can lead here for one spell, for example a failed InitSpawnedObject followed
    // by the failed spawn check; only the first reaches Spell::End. The listeners are left in
    // place on purpose, as a bullet in flight still needs them.
    if (ended_) return;
    ended_ = true;
    Spell::End(sendEndAction);
}

}  // namespace morvex
