#pragma once
// SpellsManager: the scene singleton of the player's spells. It decides how
// an entity reacts to the player's repel, push and dash hits, and plays the
// screen-wide feedback of the powers; it also holds the camera shakes,
// sounds, effect templates and transition models the powers and upgrades
// share, and the template of the drain orb (Entity's damage pass).
//
// Watching entities: every entity the spawn manager announces gets the
// damage reactions once (a pooled entity announced in each life, or a player
// announced twice, is still reacted to once per damage), until its death or
// despawn.
//
// Reactions (OnEntityGetsDamages, before the damages are applied), for each
// "StrongRepel", "LightRepel", "Push", "Dash", "VeruviRepel" and "Transform"
// damage of an entity not tagged "Drop":
//   Transform     to the sender's buff variant, then spawned again
//   bullets       turned round; a repelToEnemy one sent back against the
//                 damage's sender (never against the sender of its own impact)
//   StrongRepel   on others: -100 "Darkness", the body stopped
//   LightRepel    on a free entity: thrown up and away, hurt, stunned
//   Dash, Push    flyers bounce off the sender; a dash between two flyers
//                 hurts and stuns the hit one and slows the game briefly; a
//                 dash into a non-flyer halves the dasher's speed
// Only entities with a repelFactor above 0 are moved or rewritten; one
// perfect-repel sound per list at most.
//
// The main player's entity, from each game start to the next game end: its
// lock and unlock move the camera, shake it and darken the screen's rim; its
// heals in Play sound and show the heal effect.
//
// Routines (real time): the perfect repel's time scale 0.5, 0.2 after 0.1 s,
// 1 after 0.5 s more, with bloom, light and rim flashes. A time scale asked
// while the game is paused is dropped, so a pause in the middle ends at 1.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Curve.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/actors/Damage.h"
#include "game/base/Singleton.h"

namespace morvex {

class Audio;
class BulletsExplosionModel;
class CameraShake;
class Entity;
class GameManager;
class GameWorld;
class GaugeManager;
class Impact;
class LightBeamModel;
class LightSacrifice;
class Player;
class Recyclable;
class RepelModel;
class SacrificeUpgrade;
class SpawnManager;

class SpellsManager : public Singleton<SpellsManager> {
public:
    // authored ------------------------------------------------------------------
    engine::AnimationCurve cameraCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);  // camera moves on lock and unlock
    engine::Ref<Recyclable> spellOrb;  // pooled; its object has an Orb
    engine::Ref<CameraShake> perfectRepelShake;
    engine::Ref<CameraShake> simpleRepelShake;
    engine::Ref<CameraShake> chainRewardShake;  // each wave start
    engine::Ref<CameraShake> sacrificeShake;
    engine::Ref<CameraShake> failShake;       // a skill refused
    engine::Ref<CameraShake> lightbeamShake;  // while a light beam is held
    engine::Ref<CameraShake> spellShake;      // a spell launched
    engine::Asset<engine::AudioClip> perfectRepelSound, healSound, sacrificeStart, sacrificeLoop, blinkImpactClip;
    // Working models the upgrades blend into, never the shipped ones.
    engine::Ref<LightBeamModel> lightbeamTransitionModel, overbeamTransitionModel;
    engine::Ref<RepelModel> repelTransitionModel;
    engine::Ref<BulletsExplosionModel> bulletsTransitionModel;
    engine::Ref<Recyclable> lightSacrificePrefab, healFXPrefab, blinkImpactFX;  // pooled

    // live ----------------------------------------------------------------------
    engine::Ref<Player> player;  // the main player, taken at each game start and end

    // feedback ------------------------------------------------------------------
    // Plays simpleRepelShake; nothing without one.
    void SimpleRepelShake();
    // Starts the perfect-repel routine (a running one starts over).
    void PerfectRepelCameraEffect();

    // handlers ------------------------------------------------------------------
    void OnEntitySpawn(Entity* entity);
    void OnEntityDies(Entity* entity);
    // Rewrites or answers the damages before they are applied.
    void OnEntityGetsDamages(Entity* entity, Impact* impact, std::vector<Damage>& damages);
    void OnGameStart();
    void OnGameEnds(GameWorld* world, bool success);
    void OnPlayerLocked(Entity* entity);
    void OnPlayerUnlocked(Entity* entity);
    void OnPlayerHealed(GaugeManager* gauge, float amount);

    // sacrifice effect (SpellsManagerSacrifice.cpp) ------------------------------
    engine::Ref<LightSacrifice> lightSacrifice;  // the running sacrifice light, or none
    engine::Ref<engine::Object> stance;          // the running sacrifice stance, or none
    engine::Ref<Audio> sacrificeLoopAudio;       // the playing loop, or none
    // Start, at once: sound, the body's glow in the item's glowColor, shake,
    // the light tinted in the item's colour; 0.1 s later a white flash on the
    // GUI screen; two frames later the stance, the hollowed layer in the
    // item's colour fading out over 2 s and the loop; 0.1 s later time scale
    // 0.25 for 0.1 s of game time, then 1. End: the light fades out, the loop
    // fades, the GUI screen takes the item's colour at once; at the end of the
    // frame the stance goes back and the colour fades out over 2 s; the glow
    // goes off. A start ended early brings no stance or loop afterwards.
    void ActivateSacrificeEffect(SacrificeUpgrade* sacrifice, Entity* entity);
    void DeactivateSacrificeEffect(SacrificeUpgrade* sacrifice, Entity* entity);

    static void Describe(engine::TypeBuilder<SpellsManager>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Puts the time scale back to 1 when a time-scale routine is stopped
    // before its own last step (its host disabled, or a new start): it lives
    // in the routine's frame, which goes with the routine. Disarmed once the
    // routine has put the scale back itself. The pause keeps its 0.
    struct TimeScaleGuard {
        bool armed = true;
        ~TimeScaleGuard();
    };
    void Shake(CameraShake* shake);
    void PlayClip(const engine::Asset<engine::AudioClip>& clip);
    void ListenToMainEntity(Entity* entity);
    void ForgetMainEntity();
    // One damage of a bullet (one with a bullet orb).
    void ReactAsBullet(Entity* bullet, Damage& damage, float throwAngle, bool& perfect);
    void ReactToFlight(Entity* entity, Impact* impact, const Damage& damage);
    void Transform(Entity* entity, const Damage& damage);
    engine::Routine PerfectRepelRoutine();
    engine::Routine SacrificeStartRoutine(SacrificeUpgrade* sacrifice, engine::Ref<Entity> entity);
    engine::Routine SacrificeEndRoutine(SacrificeUpgrade* sacrifice);
    bool sacrificeActive_ = false;  // between a sacrifice effect's start and its end

    engine::Ref<GameManager> listenedGame_;
    engine::Ref<SpawnManager> listenedSpawns_;
    engine::Ref<Entity> mainEntity_;         // whose lock, unlock and heal we hear
    engine::Ref<GaugeManager> mainHealth_;   // that entity's health when we subscribed
    engine::RoutineHandle perfectRepelRoutine_;
};

}  // namespace morvex
