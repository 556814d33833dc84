/*
 * Fires a volley of orbs from a caster at the enemies around it. Starting the skill launches a
 * coroutine that, after a short delay, walks the live spawn list for targets, shoots the whole
 * volley in one go, waits for the nominal flight time and ends the skill. The model holds what a
 * volley is made of and can be blended between two others. Each orb carries its own damages and
 * calls back on arrival to switch on its impact's collider. Ending the skill early stops the
 * coroutine, while orbs already fired fly on.
 */
#include "game/actors/BulletsExplosionSkill.h"

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "game/actors/Entity.h"
#include "game/actors/Impact.h"
#include "game/actors/Orb.h"
#include "game/base/Recyclable.h"
#include "game/base/Recycler.h"
#include "game/player/LightBeamSkill.h"
#include "game/presentation/AudioManager.h"
#include "game/runs/SpawnManager.h"

namespace morvex {

namespace {

// Falls back to the world origin when there is no entity or no centre point.
engine::Vector3 CentreOf(Entity* e) {
    engine::Object* centre = e ? e->CenterPoint() : nullptr;
    return centre ? centre->GetTransform().Position() : engine::Vector3{0, 0, 0};
}

void PlayClip(const engine::Asset<engine::AudioClip>& clip) {
    if (!clip) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(clip.value, false, 0, 0.25f);
}

}  // namespace

// ---------------------------------------------------------------------------
// model

void BulletsExplosionModel::Describe(engine::TypeBuilder<BulletsExplosionModel>& t) {
    t.Field("bulletPrefab", &BulletsExplosionModel::bulletPrefab);
    t.Field("damages", &BulletsExplosionModel::damages);
    t.Field("bulletsColor", &BulletsExplosionModel::bulletsColor);
    t.Field("bulletsCount", &BulletsExplosionModel::bulletsCount);
    t.Field("timeToReachTarget", &BulletsExplosionModel::timeToReachTarget);
    t.Field("lifeTime", &BulletsExplosionModel::lifeTime);
    t.Field("specialFX", &BulletsExplosionModel::specialFX);
    t.Field("audioClip", &BulletsExplosionModel::audioClip);
}

void BulletsExplosionModel::CopyFrom(const BulletsExplosionModel& source) {
    bulletPrefab = source.bulletPrefab;
    damages = Damage::Copy(source.damages);
    bulletsColor = source.bulletsColor;
    bulletsCount = source.bulletsCount;
    timeToReachTarget = source.timeToReachTarget;
    lifeTime = source.lifeTime;
    specialFX = source.specialFX;
    audioClip = source.audioClip;
}

// Blends numbers and colours, but takes the prefab and the clip from `b` whatever `t` is, even at
// 0. `b` must not be this object, as CopyFrom(a) would overwrite it before it is read.
void BulletsExplosionModel::ApplyLerp(const BulletsExplosionModel& a, const BulletsExplosionModel& b, float t) {
    CopyFrom(a);
    audioClip = b.audioClip;
    bulletPrefab = b.bulletPrefab;
    damages = Damage::Lerp(a.damages, b.damages, t);
    bulletsColor = engine::Lerp(a.bulletsColor, b.bulletsColor, t);
    timeToReachTarget = engine::Lerp(a.timeToReachTarget, b.timeToReachTarget, t);
    lifeTime = engine::Lerp(a.lifeTime, b.lifeTime, t);
    // The cast drops the fraction: from 3 to 8 at t = 0.5 gives 5.5 and so 5 bullets.
    bulletsCount = static_cast<int>(engine::Lerp(static_cast<float>(a.bulletsCount), static_cast<float>(b.bulletsCount), t));
    // An effect cannot be blended, so it switches: `a` up to and including 0.3, `b` above.
    specialFX = t > 0.3f ? b.specialFX : a.specialFX;
}

// ---------------------------------------------------------------------------
// skill

void BulletsExplosionSkill::Describe(engine::TypeBuilder<BulletsExplosionSkill>& t) {
    t.Base<Skill>();
    t.Field("aimingAngle", &BulletsExplosionSkill::aimingAngle);
    t.Field("animationTrigger", &BulletsExplosionSkill::animationTrigger);
    t.Field("flipedOrientation", &BulletsExplosionSkill::flipedOrientation);
    t.Field("angleDelay", &BulletsExplosionSkill::angleDelay);
    t.Field("maxDelta", &BulletsExplosionSkill::maxDelta);
    t.Field("model", &BulletsExplosionSkill::model);
    t.Field("additionalBullets", &BulletsExplosionSkill::additionalBullets);
}

void BulletsExplosionSkill::OnEnable() {
    Skill::OnEnable();
    // Looked up once and kept; an enable that finds no beam tries again the next time.
    if (!lightBeamSkill)
        if (Entity* e = entity.Get()) lightBeamSkill = e->GetSkill<LightBeamSkill>(LightBeamSkill::kSkillName);
}

void BulletsExplosionSkill::Reset() {
    Skill::Reset();
    timeSinceLastShoot = -1;
}

void BulletsExplosionSkill::StartProcess() {
    Skill::StartProcess();
    // The beam is stopped before the cast animation is triggered, so the two skills do not run
    // together.
    if (LightBeamSkill* beam = lightBeamSkill.Get(); beam && beam->isPerforming()) beam->Stop();
    if (Entity* e = entity.Get()) e->Animate(animationTrigger.empty() ? "Repel" : animationTrigger, "", true);
    StartExplosion();
}

void BulletsExplosionSkill::StartExplosion() {
    BulletsExplosionModel* m = model.Get();
    if (m && m->specialFX) Recycler::Spawn(m->specialFX.Get(), CentreOf(entity.Get()));
    // Stops a volley still pending, so that a restart does not leave two coroutines shooting.
    StopExplosion();
    angles.clear();
    timing.clear();
    previousAngle = 1000;
    if (m) PlayClip(m->audioClip);
    shootingRoutine = StartRoutine(ExplosionRoutine());
}

void BulletsExplosionSkill::StopExplosion() {
    if (shootingRoutine) StopRoutine(shootingRoutine);
}

engine::Routine BulletsExplosionSkill::ExplosionRoutine() {
    engine::Random& random = engine::Random::Global();
    // The list is live and read where it stands: every step wraps on its
    // length at that moment.
    auto spawned = []() -> const std::vector<engine::Ref<Entity>>* {
        return SpawnManager::HasInstance() ? &SpawnManager::Instance()->spawnedEntities : nullptr;
    };
    const std::vector<engine::Ref<Entity>>* list = spawned();
    size_t cursor = static_cast<size_t>(random.Range(0, list ? static_cast<int>(list->size()) : 0));
    size_t emitCursor = 0;
    co_await engine::WaitSeconds{0.05f};

    // Read after the wait, since either may have changed while the coroutine slept. There is no
    // further wait until the volley is out, so both pointers serve the whole loop.
    Entity* caster = entity.Get();
    BulletsExplosionModel* m = model.Get();
    if (!caster || !m) co_return;
    const float waitForArrival = m->timeToReachTarget;
    // A sum of 0 or less fires nothing, but the skill still waits and ends as usual.
    const int count = m->bulletsCount + additionalBullets;
    for (int i = 0; i < count; ++i) {
        list = spawned();
        const size_t n = list ? list->size() : 0;
        Entity* at = nullptr;
        if (n > 0) {
            bool found = false;
            for (size_t examined = 0; examined < n && !found; ++examined) {
                // Steps before testing, so each bullet moves on to the next enemy: from cursor 3
                // in a list of 4 it looks at 0, 1, 2 and last at 3 again. The full lap lets a lone
                // enemy be chosen for bullet after bullet.
                cursor = (cursor + 1) % n;
                Entity* candidate = (*list)[cursor].Get();
                found = candidate && !candidate->IsDead() && candidate != caster && caster->IsEnemyWith(candidate);
            }
            // A lap without an enemy leaves the cursor where it began; one more step makes the
            // next bullets move along the list as well.
            if (!found) cursor = (cursor + 1) % n;
            at = (*list)[cursor].Get();
        }
        const std::vector<engine::Ref<engine::Object>>& emitPoints = caster->GetEmitPoints();
        // Bullets take the emit points in turn: with three points they leave from 0, 1, 2, then 0
        // again. Without points, or with an empty one, the caster's centre is used.
        engine::Object* emit = emitPoints.empty() ? nullptr : emitPoints[emitCursor % emitPoints.size()].Get();
        if (!emitPoints.empty()) emitCursor = (emitCursor + 1) % emitPoints.size();
        // The caster itself can come up when no enemy was found; passing null then sends the
        // bullet to a random point.
        Shoot(caster, at == caster ? nullptr : at, emit ? emit->GetTransform().Position() : CentreOf(caster));
    }

    // Waits the nominal time, while single flights vary around it, so the slower bullets can still
    // be under way when the skill ends.
    co_await engine::WaitSeconds{waitForArrival};
    End(true);
}

// Needs a model, which the coroutine has checked before calling. A null `to`, or one without a
// centre, sends the orb to a random point within 10 units of the caster.
void BulletsExplosionSkill::Shoot(Entity* caster, Entity* to, engine::Vector3 from) {
    BulletsExplosionModel* m = model.Get();
    Recyclable* prefab = m->bulletPrefab.Get();
    Orb* orb = prefab ? Recycler::Spawn<Orb>(prefab, from) : nullptr;
    if (!orb) return;
    engine::Random& random = engine::Random::Global();
    orb->SetColors(engine::Lerp(engine::Color::White(), m->bulletsColor, 0.8f), m->bulletsColor, m->bulletsColor, 1);
    Impact* impact = orb->impact.Get();
    // Each impact gets its own copy, so bullets do not share the model's damages.
    if (impact) impact->damages = Damage::Copy(m->damages);
    const float life = m->lifeTime * random.Range(0.8f, 1.2f);
    orb->delayBeforeDespawn = life;
    orb->DespawnAfterDelay(life);
    // Up to 20 percent either way: a time of 2 s gives flights from 1.6 to 2.4 s, so the volley
    // does not land all at once.
    const float flight = m->timeToReachTarget * random.Range(0.8f, 1.2f);
    // The orb can outlive the skill, so the callback holds a Ref and checks it on arrival instead
    // of capturing `this`.
    engine::Ref<BulletsExplosionSkill> self(this);
    auto reached = [self](Orb* arrived) {
        if (BulletsExplosionSkill* s = self.Get()) s->OnBulletReachedEntity(arrived);
    };
    if (engine::Object* centre = to ? to->CenterPoint() : nullptr) {
        orb->GetToTarget(centre, reached, flight, {0, 0, 0}, 0);
    } else {
        engine::Vector2 around = random.InsideUnitCircle() * 10.0f;
        orb->GetToTarget(CentreOf(caster) + engine::Vector3{around.x, around.y, 0}, reached, flight, {0, 0, 0}, 0);
    }
    if (impact) impact->sender = caster;
}

// Turns the collider on at the end of the flight, so a prefab whose collider starts disabled hits
// nothing on the way.
void BulletsExplosionSkill::OnBulletReachedEntity(Orb* orb) {
    Impact* impact = orb ? orb->impact.Get() : nullptr;
    if (auto* collider = impact ? impact->GetComponent<engine::Collider2D>() : nullptr) collider->SetEnabled(true);
}

void BulletsExplosionSkill::OnEntityIsHurt(Entity*, float) {
    Entity* e = entity.Get();
    if (!isPerforming() || !e || !e->IsAttacked()) return;
    ClearReservedResources();
    // Cancelled before the new Invoke, or that one would be lost too. A further hit restarts the
    // wait: hits at 0 and 0.2 s resume the animation at 0.45 s. The shooting coroutine is not
    // touched.
    CancelAllInvokes();
    engine::Component::CancelInvoke();
    Invoke(&BulletsExplosionSkill::ResumeCastAnimation, 0.25f);
}

void BulletsExplosionSkill::ResumeCastAnimation() {
    Entity* e = entity.Get();
    if (!e || e->IsDead()) return;
    if (engine::Animator* animator = e->animator()) animator->SetTrigger("CastSpell");
}

void BulletsExplosionSkill::OnNoMoreResourcesOverTime() { Stop(); }

void BulletsExplosionSkill::End(bool sendDoneEvent) {
    if (Entity* e = entity.Get())
        if (engine::Animator* animator = e->animator()) animator->SetInteger("Casting", 0);
    // Drops a volley that is still waiting to be shot before the base skill finishes.
    StopExplosion();
    Skill::End(sendDoneEvent);
}

void BulletsExplosionSkill::UpdateEntity() {
    if (Entity* e = entity.Get()) e->SetAimingAngle(aimingAngle);
}

// Stores the angle; the entity receives it at the next UpdateEntity.
void BulletsExplosionSkill::SetAimingAngle(float angle, engine::Vector2) { aimingAngle = angle; }

void BulletsExplosionSkill::CopyFrom(Skill& source) {
    Skill::CopyFrom(source);
    auto* burst = dynamic_cast<BulletsExplosionSkill*>(&source);
    if (!burst) return;
    // The aiming angle is left out: it belongs to the running cast and not to the skill's setup.
    animationTrigger = burst->animationTrigger;
    flipedOrientation = burst->flipedOrientation;
    angleDelay = burst->angleDelay;
    maxDelta = burst->maxDelta;
    model = burst->model;
    additionalBullets = burst->additionalBullets;
}

}  // namespace morvex
