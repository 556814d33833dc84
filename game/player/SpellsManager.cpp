/*
 * Connects the game's events to the reactions and feedback of the player's spells. While enabled
 * it listens to the game and spawn managers; each spawned entity is then subscribed to, so its
 * damage list passes through here and can be rewritten in place before it is applied. The main
 * player's entity has a separate set of subscriptions, remembered together with its health gauge
 * so that the same objects are unsubscribed later. Reactions can kill or despawn the entity they
 * work on, which is why references are tested again between calls. The perfect-repel routine
 * changes the global time scale and relies on a guard in its own frame to restore it.
 */
#include "game/player/SpellsManager.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/BuffRadiusSkill.h"
#include "game/actors/BulletOrb.h"
#include "game/actors/BulletsExplosionSkill.h"
#include "game/actors/Entity.h"
#include "game/actors/EntityVariant.h"
#include "game/actors/GaugeManager.h"
#include "game/actors/HealthManager.h"
#include "game/actors/Impact.h"
#include "game/actors/Orb.h"
#include "game/actors/OrbTrajectory.h"
#include "game/base/Recyclable.h"
#include "game/base/Toolbox.h"
#include "game/core/GameManager.h"
#include "game/input/ControllerManager.h"
#include "game/player/FlyingSkill.h"
#include "game/player/LightBeamModel.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/player/RepelModel.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/CameraEffect.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraShake.h"
#include "game/presentation/SpecialFX.h"
#include "game/runs/PortalsManager.h"
#include "game/runs/SpawnManager.h"
#include "game/story/CutsceneManager.h"

namespace morvex {

namespace {

constexpr float kDashSlowMotion = 0.15f;
constexpr double kPerfectFlash = 0.1;   // seconds of real time at half speed
constexpr double kPerfectSlowed = 0.5;  // seconds of real time at a fifth

const engine::Color kClear{0, 0, 0, 0};

// Falls back to the entity's own object when it has no centre point; the entity itself must not be
// null.
engine::Object* CentreOf(Entity* e) { return e->CenterPoint() ? e->CenterPoint() : e->GetObject(); }
engine::Vector3 CentrePosition(Entity* e) { return CentreOf(e)->GetTransform().Position(); }

void StopBody(Entity* e) {
    if (engine::Rigidbody* rb = e->rigidbody.Get()) rb->SetVelocity(engine::Vector2{0, 0});
}

// Accepts null because ReactToFlight also asks about a sender that may be missing.
FlyingSkill* FlyingSkillOf(Entity* e) { return e ? e->GetObject()->GetComponent<FlyingSkill>() : nullptr; }

CutsceneManager* Cutscenes() { return CutsceneManager::HasInstance() ? CutsceneManager::Instance() : nullptr; }
CameraManager* Cameras() { return CameraManager::Instance(); }
AudioManager* Sounds() { return AudioManager::HasInstance() ? AudioManager::Instance() : nullptr; }

// Without a portals manager no portal counts as open, so the light fades go ahead.
bool NoPortalOpen() { return !PortalsManager::HasInstance() || PortalsManager::Instance()->spawnedPortals.empty(); }

void SetLevelBloom(float value) {
    if (CameraManager* cameras = Cameras())
        for (auto& effect : cameras->cameraEffects)
            if (effect) effect->LevelBloom(value);
}

// Any other damage type is left untouched by the reactions.
bool Reacts(const std::string& type) {
    return type == "StrongRepel" || type == "LightRepel" || type == "Push" || type == "Dash" || type == "VeruviRepel" ||
           type == "Transform";
}

}  // namespace

SpellsManager::TimeScaleGuard::~TimeScaleGuard() {
    if (armed) GameManager::timeScale(1);
}

void SpellsManager::Describe(engine::TypeBuilder<SpellsManager>& t) {
    t.Field("cameraCurve", &SpellsManager::cameraCurve);
    t.Field("spellOrb", &SpellsManager::spellOrb);
    t.Field("perfectRepelShake", &SpellsManager::perfectRepelShake);
    t.Field("simpleRepelShake", &SpellsManager::simpleRepelShake);
    t.Field("chainRewardShake", &SpellsManager::chainRewardShake);
    t.Field("sacrificeShake", &SpellsManager::sacrificeShake);
    t.Field("failShake", &SpellsManager::failShake);
    t.Field("lightbeamShake", &SpellsManager::lightbeamShake);
    t.Field("spellShake", &SpellsManager::spellShake);
    t.Field("perfectRepelSound", &SpellsManager::perfectRepelSound);
    t.Field("healSound", &SpellsManager::healSound);
    t.Field("sacrificeStart", &SpellsManager::sacrificeStart);
    t.Field("sacrificeLoop", &SpellsManager::sacrificeLoop);
    t.Field("blinkImpactClip", &SpellsManager::blinkImpactClip);
    t.Field("lightbeamTransitionModel", &SpellsManager::lightbeamTransitionModel);
    t.Field("overbeamTransitionModel", &SpellsManager::overbeamTransitionModel);
    t.Field("repelTransitionModel", &SpellsManager::repelTransitionModel);
    t.Field("bulletsTransitionModel", &SpellsManager::bulletsTransitionModel);
    t.Field("lightSacrificePrefab", &SpellsManager::lightSacrificePrefab);
    t.Field("healFXPrefab", &SpellsManager::healFXPrefab);
    t.Field("blinkImpactFX", &SpellsManager::blinkImpactFX);
}

// ---------------------------------------------------------------------------
// life

void SpellsManager::OnEnable() {
    // The game manager lives in the System scene, which the Game scene cannot name.
    if (GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr) {
        // The instance is remembered so that OnDisable unsubscribes from the very object used
        // here, without asking the singleton again.
        listenedGame_ = game;
        game->onGameStart.Add(this, &SpellsManager::OnGameStart);
        game->onGameEnds.Add(this, &SpellsManager::OnGameEnds);
    }
    // The spawn manager comes before us in the scene; none is made for us.
    if (SpawnManager* spawns = SpawnManager::HasInstance() ? SpawnManager::Instance() : nullptr) {
        listenedSpawns_ = spawns;
        spawns->onSpawn.Add(this, &SpellsManager::OnEntitySpawn);
    }
}

void SpellsManager::OnDisable() {
    // A manager that has gone in the meantime gives null here and needs no unsubscribing.
    if (GameManager* game = listenedGame_.Get()) {
        game->onGameStart.Remove(this, &SpellsManager::OnGameStart);
        game->onGameEnds.Remove(this, &SpellsManager::OnGameEnds);
    }
    if (SpawnManager* spawns = listenedSpawns_.Get()) spawns->onSpawn.Remove(this, &SpellsManager::OnEntitySpawn);
    listenedGame_ = nullptr;
    listenedSpawns_ = nullptr;
}

// ---------------------------------------------------------------------------
// watched entities

void SpellsManager::OnEntitySpawn(Entity* entity) {
    if (!entity) return;
    // Removed first: an entity announced again keeps one subscription of each.
    OnEntityDies(entity);
    entity->onBeforeDamageEvent.Add(this, &SpellsManager::OnEntityGetsDamages);
    entity->onDeathEvent.Add(this, &SpellsManager::OnEntityDies);
    // Death and despawn lead to the same handler; whichever comes first drops all three
    // subscriptions.
    entity->onDespawnEvent.Add(this, &SpellsManager::OnEntityDies);
}

void SpellsManager::OnEntityDies(Entity* entity) {
    if (!entity) return;
    // OnEntitySpawn also calls this for entities never seen before, so removing a handler that was
    // not added has to stay harmless.
    entity->onBeforeDamageEvent.Remove(this, &SpellsManager::OnEntityGetsDamages);
    entity->onDeathEvent.Remove(this, &SpellsManager::OnEntityDies);
    entity->onDespawnEvent.Remove(this, &SpellsManager::OnEntityDies);
}

// ---------------------------------------------------------------------------
// reactions

void SpellsManager::OnEntityGetsDamages(Entity* entity, Impact* impact, std::vector<Damage>& damages) {
    // Drops are left out before anything else, so even a Transform does not reach them.
    if (!entity || entity->HasTag("Drop")) return;
    // Hurting, throwing or changing the entity can destroy it; this reference turns null then and
    // stops the loop.
    engine::Ref<Entity> alive(entity);
    bool perfect = false;
    for (size_t i = 0; i < damages.size() && alive; ++i) {
        // Taken by reference, since changes to the gauge or amount must reach the list that is
        // applied afterwards.
        Damage& damage = damages[i];
        if (!Reacts(damage.type)) continue;
        // Handled before the repelFactor test, so an entity that cannot be pushed can still change
        // variant.
        if (damage.type == "Transform") {
            Transform(entity, damage);
            continue;
        }
        if (entity->repelFactor <= 0) continue;
        const engine::Vector3 from = impact ? impact->GetTransform().Position() : CentrePosition(entity);
        // Only x is used, so the upward offset has no effect on the result. With the entity's
        // centre at x 3 and the impact at 1, side is 2 and the angle falls between 30 and 60; with
        // the centre at 0 it is -1 and the angle falls between -60 and -30. A side of exactly 0,
        // as when there is no impact, takes the negative range.
        const float side = (CentrePosition(entity) + engine::Vector3(0, 0.5f, 0) - from).x;
        engine::Random& random = engine::Random::Global();
        const float throwAngle = side > 0 ? random.Range(30.0f, 60.0f) : random.Range(-60.0f, -30.0f);

        if (entity->HasTag("Bullet")) {
            ReactAsBullet(entity, damage, throwAngle, perfect);
        } else if (damage.type == "StrongRepel") {
            // The damage is rewritten whatever gauge and amount it carried. The entity is not hurt
            // here; the change takes effect when the list is applied.
            damage.gaugeName = "Darkness";
            damage.amount = -100;
            StopBody(entity);
            perfect = true;
        } else if (damage.type == "Dash" || damage.type == "Push") {
            ReactToFlight(entity, impact, damage);
        } else if (damage.type == "LightRepel") {
            // An entity already stunned is neither thrown nor stunned again, so repeated light
            // hits cannot prolong the stun from here.
            if (entity->IsStun()) continue;
            SimpleRepelShake();
            // The force scales with the entity's repelFactor: an amount of 10 at a factor of 0.5
            // gives 5. A throwAngle of 40 leaves a spread from 35 to 45.
            entity->ProjectWith(damage.amount * entity->repelFactor, throwAngle - 5, throwAngle + 5);
            if (!alive) break;
            entity->Hurt(0, true, true);
            if (!alive) break;
            StopBody(entity);
            entity->Stun(false, 1);
        }
    }
    // Left until after the loop so that several strong damages in one list ask for the sound once.
    // The IsPlaying test does the same across entities hit by one repel.
    if (perfect && perfectRepelSound) {
        AudioManager* audio = Sounds();
        if (audio && !audio->IsPlaying(perfectRepelSound.value)) audio->PlaySound(perfectRepelSound.value, false, 0, 0.25f);
    }
}

void SpellsManager::ReactAsBullet(Entity* entity, Damage& damage, float, bool& perfect) {
    auto* bullet = entity->GetObject()->GetComponent<BulletOrb>();
    Orb* orb = bullet ? bullet->orb.Get() : nullptr;
    OrbTrajectory* trajectory = orb ? orb->trajectory.Get() : nullptr;
    if (!trajectory) return;
    // The default is to face away from the target: an angle of 30 becomes 210 before clamping. A
    // bullet that is not repelToEnemy gets only this turn, plus the scatter of a light repel
    // below.
    float angle = Toolbox::ClampAngle(trajectory->GetAngleToTarget() + 180);
    Entity* sender = damage.sender.Get();
    if (bullet->repelToEnemy) {
        const Impact* own = orb->impact.Get();
        // A bullet whose impact already belongs to this sender keeps its course and rotation.
        if (own && own->sender.Get() == sender) return;
        if (damage.type == "VeruviRepel") {
            // The count starts at -1 in each life: the hit that brings it to
            // maxRepels - 1 is the one passed over.
            ++bullet->repelCount;
            // With maxRepels at 3, the counts 0 and 1 send the bullet back; at 2 and above it
            // returns here, before sender, speed or rotation change.
            if (bullet->repelCount >= bullet->maxRepels - 1) return;
            trajectory->speedFactor += bullet->repelSpeedFactor;
            trajectory->precision = 0.5f;
        }
        bullet->SetSender(sender);
        trajectory->RepelToSender(sender);
        bullet->PrepareBlinkAndDespawn();
        // Read again only after RepelToSender has redirected the trajectory; the angle now points
        // at the new target, so the half turn is no longer wanted.
        angle = Toolbox::ClampAngle(trajectory->GetAngleToTarget());
    }
    if (damage.type == "StrongRepel") {
        if (bullet->repelToEnemy) {
            // The speed gain adds up with each return. A strong repel sets precision to 1, where a
            // light one sets 0.5.
            trajectory->speedFactor += 0.1f;
            trajectory->precision = 1;
        }
        perfect = true;
    } else if (damage.type == "LightRepel") {
        // A light repel scatters the bullet by up to 90 degrees to one side: 210 ends between 120
        // and 210. The perfect flag is shared by the whole list, so a strong repel earlier in it
        // suppresses the scatter.
        if (!perfect) angle += engine::Random::Global().Range(-90.0f, 0.0f);
        if (bullet->repelToEnemy) {
            trajectory->speedFactor += 0.1f;
            trajectory->precision = 0.5f;
        }
    }
    // Reached by every reacting type, so Push and Dash turn a bullet as well.
    entity->GetTransform().SetRotation(engine::EulerDegrees({0, 0, angle}));
}

void SpellsManager::ReactToFlight(Entity* entity, Impact* impact, const Damage& damage) {
    FlyingSkill* flight = FlyingSkillOf(entity);
    Entity* sender = impact ? impact->GetSender() : nullptr;
    if (flight) {
        // The bounce starts from the sender's centre if there is one, else from the impact, else
        // from the entity's own centre.
        const engine::Vector3 from = sender ? CentrePosition(sender) : (impact ? impact->GetTransform().Position() : CentrePosition(entity));
        flight->Bounce(from, true, damage.amount);
        flight->ActivePhysics();
        // Only an entity that belongs to a player has a controller to rumble.
        if (ControllerManager::HasInstance() && PlayerManager::HasInstance())
            if (Player* owner = PlayerManager::Instance()->GetPlayerWithEntity(entity))
                ControllerManager::Instance()->SetRumble(owner, 1, 1, 0.5f, 0.1f, HapticType::LightImpact);
    }
    // A push ends here; what follows concerns the dasher as well as the entity it hit.
    if (damage.type != "Dash") return;
    FlyingSkill* dasher = FlyingSkillOf(sender);
    if (!dasher) return;
    if (!flight) {
        // A dash into something that cannot fly costs the dasher half its velocity, so 12 becomes
        // 6, and the entity hit is neither hurt nor stunned here.
        dasher->currentVelocity *= 0.5f;
        return;
    }
    engine::Ref<Entity> alive(entity);
    entity->Hurt(0, true, true);
    // If the hurt destroyed the entity, the stun, the effect and the slow motion are all skipped,
    // and so is the velocity clamp.
    if (!alive) return;
    entity->Stun(true, 1);
    PlayClip(blinkImpactClip);
    if (Recyclable* fx = blinkImpactFX.Get()) {
        // The sender is known to exist at this point, because the dasher's flying skill was found
        // on it.
        if (SpecialFX* spawned = SpecialFX::Spawn(fx, CentreOf(entity), 1, sender->mainColor)) {
            spawned->SetParent(CentreOf(entity), false);
            spawned->GetTransform().SetRotation(engine::EulerDegrees({0, 0, engine::Random::Global().Range(0.0f, 360.0f)}));
        }
    }
    if (CutsceneManager* cutscenes = Cutscenes()) cutscenes->SlowMotion(kDashSlowMotion);
    dasher->isVelocityClamped = true;
}

void SpellsManager::Transform(Entity* entity, const Damage& damage) {
    Entity* sender = damage.sender.Get();
    auto* buff = sender ? sender->GetObject()->GetComponent<BuffRadiusSkill>() : nullptr;
    EntityVariant* variant = entity->variant.Get();
    // An entity already in the target variant is left alone; otherwise each further hit of the
    // buff would spawn it again.
    if (!buff || !variant || buff->targetVariant == variant->currentVariant) return;
    engine::Ref<Entity> alive(entity);
    variant->ApplyVariant(buff->targetVariant, true);
    if (alive) entity->Spawn();
}

// ---------------------------------------------------------------------------
// the main player's entity

void SpellsManager::OnGameStart() {
    player = PlayerManager::HasInstance() ? PlayerManager::Instance()->mainPlayer.Get() : nullptr;
    Player* main = player.Get();
    // The player may have no entity yet, and ListenToMainEntity needs one that is not null.
    if (main && main->entity) ListenToMainEntity(main->entity.Get());
}

void SpellsManager::OnGameEnds(GameWorld*, bool) {
    player = PlayerManager::HasInstance() ? PlayerManager::Instance()->mainPlayer.Get() : nullptr;
    // From the entity they were added to, whatever the player holds now.
    ForgetMainEntity();
}

void SpellsManager::ListenToMainEntity(Entity* entity) {
    // Dropping the old subscriptions first keeps a second game start from doubling the handlers.
    ForgetMainEntity();
    mainEntity_ = entity;
    mainHealth_ = entity->health.Get();
    entity->onLockEvent.Add(this, &SpellsManager::OnPlayerLocked);
    entity->onUnlockEvent.Add(this, &SpellsManager::OnPlayerUnlocked);
    if (GaugeManager* health = mainHealth_.Get()) health->onIncreased.Add(this, &SpellsManager::OnPlayerHealed);
}

void SpellsManager::ForgetMainEntity() {
    // The entity and the gauge are tested separately, so either one can be unsubscribed when the
    // other has gone.
    if (Entity* entity = mainEntity_.Get()) {
        entity->onLockEvent.Remove(this, &SpellsManager::OnPlayerLocked);
        entity->onUnlockEvent.Remove(this, &SpellsManager::OnPlayerUnlocked);
    }
    if (GaugeManager* health = mainHealth_.Get()) health->onIncreased.Remove(this, &SpellsManager::OnPlayerHealed);
    mainEntity_ = nullptr;
    mainHealth_ = nullptr;
}

void SpellsManager::OnPlayerLocked(Entity*) {
    SimpleRepelShake();
    if (CameraManager* cameras = Cameras()) cameras->TranslateTo({0, 0, 0.5f}, 0.2f, &cameraCurve);
    if (CutsceneManager* cutscenes = Cutscenes())
        cutscenes->FadeToHollowedColor("", CutsceneManager::Screen::GUI, false, {0, 0, 0, 0.5f}, 0.25f);
}

void SpellsManager::OnPlayerUnlocked(Entity*) {
    if (CameraManager* cameras = Cameras()) cameras->TranslateToBasePosition(0.5f, &cameraCurve);
    Shake(perfectRepelShake.Get());
    if (CutsceneManager* cutscenes = Cutscenes()) cutscenes->FadeToHollowedColor("", CutsceneManager::Screen::GUI, false, kClear, 0.5f);
}

void SpellsManager::OnPlayerHealed(GaugeManager*, float) {
    // A health gauge can also rise outside play; those increases get no sound or effect.
    if (!GameManager::StateIs(GameState::Play)) return;
    PlayClip(healSound);
    Entity* entity = mainEntity_.Get();
    if (Recyclable* fx = healFXPrefab.Get(); fx && entity) SpecialFX::Spawn(fx, CentreOf(entity), 1, kClear);
}

// ---------------------------------------------------------------------------
// feedback

void SpellsManager::Shake(CameraShake* shake) {
    // An unassigned shake is accepted, so callers can pass an authored reference without testing
    // it.
    if (!shake) return;
    if (CameraManager* camera = Cameras()) camera->Shake(shake);
}

void SpellsManager::PlayClip(const engine::Asset<engine::AudioClip>& clip) {
    if (!clip) return;
    if (AudioManager* audio = Sounds()) audio->PlaySound(clip.value, false, 0, 0.25f);
}

void SpellsManager::SimpleRepelShake() { Shake(simpleRepelShake.Get()); }

void SpellsManager::PerfectRepelCameraEffect() {
    // The old routine has to go first: its guard puts the time scale back to 1, which would cancel
    // the new slow motion if it came after the new start.
    StopRoutine(perfectRepelRoutine_);
    if (IsActiveAndEnabled()) perfectRepelRoutine_ = StartRoutine(PerfectRepelRoutine());
}

engine::Routine SpellsManager::PerfectRepelRoutine() {
    // Declared before the first change of time scale, so stopping the routine at either wait below
    // still restores it.
    TimeScaleGuard guard;
    SetLevelBloom(1);
    CutsceneManager* cutscenes = Cutscenes();
    if (cutscenes && NoPortalOpen()) cutscenes->FadeLights(0.5f, 0);
    GameManager::timeScale(0.5f);
    if (cutscenes) cutscenes->FadeToHollowedColor("", CutsceneManager::Screen::GUI, false, engine::Color::White(), 0.01f);
    Shake(perfectRepelShake.Get());
    // Both waits use real time because the routine itself slows the game: 0.1 s of game time at
    // half speed would last 0.2 s.
    co_await engine::WaitRealSeconds{kPerfectFlash};
    GameManager::timeScale(0.2f);
    cutscenes = Cutscenes();  // looked up again: it may have gone meanwhile
    if (cutscenes) cutscenes->FadeToHollowedColor("", CutsceneManager::Screen::GUI, false, kClear, 1);
    SetLevelBloom(0);
    if (cutscenes && NoPortalOpen()) cutscenes->FadeLights(1, 1);
    co_await engine::WaitRealSeconds{kPerfectSlowed};
    GameManager::timeScale(1);
    guard.armed = false;
}

}  // namespace morvex
