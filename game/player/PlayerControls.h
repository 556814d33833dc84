#pragma once
// PlayerControls: binds one player's stick and button handlers to the skills
// of that player's entity, and decides which handlers are on. The aim stick
// performs, aims and stops the Primary skill; the movement stick steers the
// flight; the secondary button launches the player's primary spell; the
// special, action and quick-time buttons perform the skills of those types.
// Which skill sits on which button is the type set on each skill (data);
// the flight's blink takes the action button only while the character flies
// (the binding is made again when his free movement changes), so on the
// ground E is his ground blink.
//
// - Enabled: listens to its handlers, the roster's spawns, the game start
//   and state, and the controller changes; disabled: all of it again.
// - Each new entity of its player (ListenToPlayer) first drops what the
//   previous entity was listened to for, so a pooled entity that went to
//   another player never drives these controls.
// - Outside Play every handler is off and no angle reaches a skill.
// - A launched spell stays applied to the entity until its skill is done.
// - A launch whose spell gives no skill to perform takes the spell off again
//   and raises onFailedSecondarySkill.
// - A controls without an authored player is the player's on a parent
//   object, else the main player's when it is the game manager's `mechanics`.
// - The flight push: once per frame in Play, with controllers in use, the
//   `startMovingAction` press gives the flight the aim's angle with the
//   normalised aim vector x 8 (reversed with inverted flight).

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Type.h"
#include "game/base/GameState.h"

namespace engine {
class Object;
}

namespace morvex {

class Entity;
class EntityUpgrades;
class EventSkill;
class GroupUpgrade;
class JoystickHandler;
class NavMover;
class Player;
class SecondaryButtonHandler;
class Skill;
class SpellUpgrade;

class PlayerControls : public engine::Component {
public:
    static constexpr float kFlightPushFactor = 8;
    static constexpr float kResumeDistance = 5;  // interface units the aim finger may move in a resume wait
    static constexpr float kUnlockEnableDelay = 0.1f;

    // authored ----------------------------------------------------------------
    engine::Ref<Player> player;  // none: the main player, when this is the game's mechanics
    engine::Ref<JoystickHandler> joystick;
    engine::Ref<JoystickHandler> movement;
    engine::Ref<SecondaryButtonHandler> secondary;
    engine::Ref<SecondaryButtonHandler> special;
    engine::Ref<SecondaryButtonHandler> action;
    engine::Ref<SecondaryButtonHandler> qte;
    engine::Ref<engine::Object> secondaryTransform;       // the secondary button's usual place
    engine::Ref<engine::Object> smallSecondaryTransform;  // its place beside the movement stick
    bool canUseTouch = false;
    std::string startMovingAction = "StartMoving";
    bool canSelectSpells = true;

    // events ------------------------------------------------------------------
    engine::Event<Skill*> onPerformSecondarySkill;
    engine::Event<Entity*> onFailedSecondarySkill;
    engine::Event<Skill*> onEndSecondarySkill;
    engine::Event<SpellUpgrade*> onSpellLaunched;

    // bound skills and state -----------------------------------------------------
    engine::Ref<Skill> primarySkill, flyingSkill, secondarySkill, specialSkill, actionSkill, passiveSkill;
    engine::Ref<EventSkill> eventSkill;
    bool buttonWasPressed = false;  // only while a launched spell's skill is asked to perform
    float currentAngle = 0;         // degrees
    engine::Vector2 currentVector{0, 0};
    bool shouldDeactivateEventButton = false;
    std::shared_ptr<SpellUpgrade> activeSpell;
    engine::Vector2 lastSlideOffset{0, 0};
    engine::Vector2 previousJoystickPosition{0, 0};
    engine::RoutineHandle joystickResumeRoutine;

    // operations ----------------------------------------------------------------
    // The authored player, else the main player for the game's mechanics.
    Player* GetPlayer() const;
    Entity* GetEntity() const;
    void UpdateSkillFromEntity();
    void EnableAll(float delay = 0, bool force = false);
    void DisableAll(bool hideGUI = false);
    void ActivateAll(bool enableAll);
    void LaunchSpell(std::shared_ptr<SpellUpgrade> spell);
    bool CanUseSpells() const;
    bool UseMovementMechanics() const;
    bool ShouldSecondaryWaitForPrimary() const;
    void EnableSecondary();
    void ResetSpell();
    static bool InPlayState();
    bool NoOtherSkillPerforming() const;
    void LoadCurrentLayout();
    // Subscribes to the player's and its entity's events and binds the skills;
    // only for this controls' player.
    void ListenToPlayer(Player* spawned);

    // handlers (public: the handlers' events and tests reach them) --------------
    void OnJoystickPressed(Player* by);
    void OnJoystickReleased();
    void OnJoystickHidden();
    void OnJoystickAngle(float angle, engine::Vector2 vector);
    void OnMovementAngle(float angle, engine::Vector2 vector);
    void OnSecondaryButtonPressed(Player* by);
    void OnSecondaryButtonReleased();
    void OnSecondaryButtonSlide(engine::Vector2 offset);
    void OnSpecialButtonPressed(Player* by);
    void OnSpecialButtonReleased();
    void OnActionButtonPressed(Player* by);
    void OnEventButtonPressed(Player* by);
    void OnEventButtonReleased();
    void OnSecondarySkillDoneEvent(Skill* skill);
    void OnPlayerEventSkillUpdate(EventSkill* skill, Skill* target);
    void OnGameStart();
    void OnGameStateChange(GameState state);
    void OnPlayerGetsLocked(Entity* entity);
    void OnPlayerGetsUnlocked(Entity* entity);
    void OnPlayerFreeMovement(NavMover* mover, bool freeMovement);
    void OnPlayerGetsUpdated(Entity* entity);
    void OnPlayerBuildChanged(Player* player);
    void OnPlayerProgressionUpdate(Player* player, const GroupUpgrade* upgrade);
    // One frame's flight push (OnFrame calls it).
    void UpdateFlightPush();

    static void Describe(engine::TypeBuilder<PlayerControls>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void Subscribe(bool subscribe);
    void StopListeningToPlayer();
    void SendAngleToSkill(Skill* skill, float angle, engine::Vector2 vector);
    void PlaceSecondaryButton(bool small);
    void StartResumeWait();
    engine::Routine WaitToResumeJoystickSkill();
    engine::Routine EnableAllLater(float delay);
    void OnRosterCreated();

    // What ListenToPlayer subscribed to, dropped before the next entity's.
    engine::Ref<Player> listenedPlayer_;
    engine::Ref<Entity> listenedEntity_;
    engine::Ref<NavMover> listenedMover_;
    engine::Ref<EntityUpgrades> listenedUpgrades_;
    engine::Ref<Skill> boundSecondary_;
    engine::Ref<EventSkill> boundEvent_;
    bool subscribedToRoster_ = false;
    engine::Vector2 movementVector_{0, 0};  // the movement stick's last vector
};

}  // namespace morvex
