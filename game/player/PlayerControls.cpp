/*
 * Turns one player's sticks and buttons into skill calls on that player's entity, and keeps the
 * handlers enabled, locked or hidden to match the game. Subscribe ties the handlers, roster and
 * game manager to the methods below; when the roster announces the player, ListenToPlayer follows
 * its entity and UpdateSkillFromEntity binds the enabled skills to their roles. Presses then
 * perform the bound skills, and stick angles reach them through SendAngleToSkill, which drops them
 * outside Play. A spell launch applies the upgrade first, binds the skills again and only then
 * performs the secondary one; that skill's done event takes the upgrade off.
 */
#include "game/player/PlayerControls.h"

#include <cmath>
#include <typeindex>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/input/ControllerInput.h"
#include "engine/input/InputPlayer.h"
#include "game/actors/Entity.h"
#include "game/actors/EntityUpgrades.h"
#include "game/actors/IAimingSkill.h"
#include "game/actors/Skill.h"
#include "game/ai/NavMover.h"
#include "game/core/GameManager.h"
#include "game/core/GameParameters.h"
#include "game/core/Preferences.h"
#include "game/input/ControllerManager.h"
#include "game/input/JoystickHandler.h"
#include "game/input/SecondaryButtonHandler.h"
#include "game/player/EventSkill.h"
#include "game/player/FlyingBlinkSkill.h"
#include "game/player/FlyingSkill.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/player/SpellsManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraSources.h"
#include "game/progression/BuildUpgrades.h"
#include "game/runs/GameWorld.h"
#include "game/runs/RunManager.h"

namespace morvex {

namespace {

GameManager* Game() { return GameManager::HasInstance() ? GameManager::Instance() : nullptr; }
GameParameters* Parameters() { return GameParameters::HasInstance() ? GameParameters::Instance() : nullptr; }

// An empty reference counts as not performing, so a caller may use the skill directly once this
// returns true.
bool Performing(const engine::Ref<Skill>& skill) { return skill && skill->isPerforming(); }

// A zero vector stays zero rather than becoming NaN.
engine::Vector2 Normalised(engine::Vector2 v) {
    // An infinite or NaN length gives zero as well. For example (3, 4) has length 5 and becomes
    // (0.6, 0.8).
    const float length = glm::length(v);
    return length > 0 && std::isfinite(length) ? v / length : engine::Vector2{0, 0};
}

}  // namespace

// Runtime state such as the bound skills, the current angle and the active spell is not
// registered.
void PlayerControls::Describe(engine::TypeBuilder<PlayerControls>& t) {
    t.Field("player", &PlayerControls::player);
    t.Field("joystick", &PlayerControls::joystick);
    t.Field("movement", &PlayerControls::movement);
    t.Field("secondary", &PlayerControls::secondary);
    t.Field("special", &PlayerControls::special);
    t.Field("action", &PlayerControls::action);
    t.Field("qte", &PlayerControls::qte);
    t.Field("secondaryTransform", &PlayerControls::secondaryTransform);
    t.Field("smallSecondaryTransform", &PlayerControls::smallSecondaryTransform);
    t.Field("canUseTouch", &PlayerControls::canUseTouch);
    t.Field("startMovingAction", &PlayerControls::startMovingAction);
    t.Field("canSelectSpells", &PlayerControls::canSelectSpells);
}

// ---------------------------------------------------------------------------
// identity

Player* PlayerControls::GetPlayer() const {
    // The field wins. Without it, only the controls that the game manager holds as its mechanics
    // fall back to the roster's main player; others get null.
    if (Player* p = player.Get()) return p;
    GameManager* game = Game();
    if (!game || game->mechanics.Get() != this || !PlayerManager::HasInstance()) return nullptr;
    PlayerManager* roster = PlayerManager::Instance();
    return roster ? roster->mainPlayer.Get() : nullptr;
}

// Looked up on each call and not kept, because the player's entity comes from a pool and changes
// between spawns.
Entity* PlayerControls::GetEntity() const {
    Player* p = GetPlayer();
    return p ? p->entity.Get() : nullptr;
}

// ---------------------------------------------------------------------------
// subscriptions

void PlayerControls::OnEnable() {
    // A player's own controls sit under its object; the handlers read the field.
    if (!player) player = GetComponentInParent<Player>();
    // A player that already has controls keeps them.
    if (Player* p = player.Get(); p && !p->controls) p->controls = this;
    Subscribe(true);
    // The camera leans with the main player's movement stick while it is held.
    if (!CameraSources::movementStick)
        CameraSources::movementStick = [] {
            // Captures nothing and looks the controls up at each call, so it does not depend on
            // the instance that installed it. The pressed test matters because movementVector_
            // keeps its last value after the stick is let go.
            GameManager* game = Game();
            PlayerControls* controls = game ? game->mechanics.Get() : nullptr;
            JoystickHandler* stick = controls ? controls->movement.Get() : nullptr;
            return stick && stick->isPressed ? controls->movementVector_ : engine::Vector2{0, 0};
        };
}

void PlayerControls::OnDisable() {
    Subscribe(false);
    // The player and entity subscriptions are made by ListenToPlayer, outside Subscribe, so they
    // are dropped separately.
    StopListeningToPlayer();
}

void PlayerControls::Subscribe(bool on) {
    // Removed first, so a subscription is never held twice.
    auto listen = [this, on](auto& event, auto method) {
        event.Remove(this, method);
        if (on) event.Add(this, method);
    };
    if (JoystickHandler* stick = joystick.Get()) {
        listen(stick->onAngleChanged, &PlayerControls::OnJoystickAngle);
        listen(stick->onPressed, &PlayerControls::OnJoystickPressed);
        listen(stick->onReleased, &PlayerControls::OnJoystickReleased);
        // Hidden first, then released.
        stick->onDisabled.Remove(this, &PlayerControls::OnJoystickReleased);
        listen(stick->onDisabled, &PlayerControls::OnJoystickHidden);
        // Added last so that OnJoystickHidden has already stopped the primary skill. The release
        // then clears the camera offset and normally returns early, without going on to disable
        // the secondary button.
        if (on) stick->onDisabled.Add(this, &PlayerControls::OnJoystickReleased);
    }
    if (JoystickHandler* stick = movement.Get()) listen(stick->onAngleChanged, &PlayerControls::OnMovementAngle);
    if (SecondaryButtonHandler* button = secondary.Get()) {
        listen(button->onPressed, &PlayerControls::OnSecondaryButtonPressed);
        listen(button->onReleased, &PlayerControls::OnSecondaryButtonReleased);
        listen(button->onSlide, &PlayerControls::OnSecondaryButtonSlide);
        // A button that gets disabled while held counts as released.
        listen(button->onDisabled, &PlayerControls::OnSecondaryButtonReleased);
    }
    if (SecondaryButtonHandler* button = special.Get()) {
        listen(button->onPressed, &PlayerControls::OnSpecialButtonPressed);
        listen(button->onReleased, &PlayerControls::OnSpecialButtonReleased);
    }
    if (SecondaryButtonHandler* button = action.Get()) listen(button->onPressed, &PlayerControls::OnActionButtonPressed);
    if (SecondaryButtonHandler* button = qte.Get()) {
        listen(button->onPressed, &PlayerControls::OnEventButtonPressed);
        listen(button->onReleased, &PlayerControls::OnEventButtonReleased);
    }
    // The roster may come after these controls: follow it from its creation.
    PlayerManager::onInstance.Remove(this, &PlayerControls::OnRosterCreated);
    // The flag records whether this object is on the roster's event. Clearing it after the removal
    // lets OnRosterCreated subscribe again.
    if (subscribedToRoster_ && PlayerManager::HasInstance())
        if (PlayerManager* roster = PlayerManager::Instance()) roster->onPlayerSpawned.Remove(this, &PlayerControls::ListenToPlayer);
    subscribedToRoster_ = false;
    if (on) {
        PlayerManager::onInstance.Add(this, &PlayerControls::OnRosterCreated);
        // Covers a roster that already exists; when there is none yet, the call returns and the
        // onInstance event brings it later.
        OnRosterCreated();
    }
    // A pad that comes while flying takes the flying layout too.
    ControllerManager::onControllerChange.Remove(this, &PlayerControls::LoadCurrentLayout);
    if (on) ControllerManager::onControllerChange.Add(this, &PlayerControls::LoadCurrentLayout);
    if (GameManager* game = Game()) {
        listen(game->onGameStart, &PlayerControls::OnGameStart);
        listen(game->onGameStateChange, &PlayerControls::OnGameStateChange);
    }
}

void PlayerControls::OnRosterCreated() {
    // Reached both from Subscribe and from the creation event; the flag keeps the second call from
    // adding the handler twice.
    if (subscribedToRoster_ || !PlayerManager::HasInstance()) return;
    if (PlayerManager* roster = PlayerManager::Instance()) {
        roster->onPlayerSpawned.Add(this, &PlayerControls::ListenToPlayer);
        subscribedToRoster_ = true;
    }
}

void PlayerControls::StopListeningToPlayer() {
    // Works from the remembered objects, not from what the player holds now: by this time the
    // player may have another entity, and the old one would keep calling these handlers.
    if (Player* p = listenedPlayer_.Get()) {
        p->onPlayerReset.Remove(this, &PlayerControls::OnPlayerBuildChanged);
        p->onUpgradeUnlocked.Remove(this, &PlayerControls::OnPlayerProgressionUpdate);
    }
    if (Entity* e = listenedEntity_.Get()) {
        e->onLockEvent.Remove(this, &PlayerControls::OnPlayerGetsLocked);
        e->onUnlockEvent.Remove(this, &PlayerControls::OnPlayerGetsUnlocked);
    }
    if (NavMover* m = listenedMover_.Get()) m->onFreeMovement.Remove(this, &PlayerControls::OnPlayerFreeMovement);
    if (EntityUpgrades* u = listenedUpgrades_.Get()) u->onUpdate.Remove(this, &PlayerControls::OnPlayerGetsUpdated);
    listenedPlayer_ = nullptr;
    listenedEntity_ = nullptr;
    listenedMover_ = nullptr;
    listenedUpgrades_ = nullptr;
}

void PlayerControls::ListenToPlayer(Player* spawned) {
    Player* own = GetPlayer();
    // The roster announces every player that spawns; other players' spawns are ignored here.
    if (!spawned || spawned != own) return;
    if (!player) {
        // The main player's, as the game's mechanics: the handlers read the field.
        player = spawned;
        if (!spawned->controls) spawned->controls = this;
    }
    // The start-up switches the keyboard off; where the mouse plays (a
    // desktop), the keys fly and fire too once the main player has its character.
    GameParameters* parameters = Parameters();
    PlayerManager* roster = PlayerManager::HasInstance() ? PlayerManager::Instance() : nullptr;
    if (parameters && parameters->useMouse && roster && roster->mainPlayer.Get() == spawned)
        if (engine::input::ControllerInput* service = engine::input::ControllerInput::Current()) service->Keyboard().enabled = true;
    // Each spawn may bring a different entity, so the links to the former one are cut before new
    // ones are made.
    StopListeningToPlayer();
    listenedPlayer_ = spawned;
    spawned->onPlayerReset.Add(this, &PlayerControls::OnPlayerBuildChanged);
    spawned->onUpgradeUnlocked.Add(this, &PlayerControls::OnPlayerProgressionUpdate);
    if (Entity* e = spawned->entity.Get()) {
        listenedEntity_ = e;
        e->onLockEvent.Add(this, &PlayerControls::OnPlayerGetsLocked);
        e->onUnlockEvent.Add(this, &PlayerControls::OnPlayerGetsUnlocked);
        if (NavMover* m = e->mover.Get()) {
            listenedMover_ = m;
            m->onFreeMovement.Add(this, &PlayerControls::OnPlayerFreeMovement);
        }
        if (EntityUpgrades* u = e->upgrades.Get()) {
            listenedUpgrades_ = u;
            u->onUpdate.Add(this, &PlayerControls::OnPlayerGetsUpdated);
        }
    }
    // A fresh entity carries its own skill components, so the roles are bound again at once.
    UpdateSkillFromEntity();
}

// ---------------------------------------------------------------------------
// binding and enabling

void PlayerControls::UpdateSkillFromEntity() {
    // Without an entity the earlier bindings stay. Otherwise the old subscriptions go first, the
    // roles are emptied, the entity's skills are walked in component order, and the handlers are
    // enabled at the end.
    Entity* e = GetEntity();
    if (!e) return;
    // boundSecondary_ and boundEvent_ remember which skills were subscribed to, so the removal
    // does not rely on the role fields, which are refilled below.
    if (Skill* s = boundSecondary_.Get()) s->onDoneEvent.Remove(this, &PlayerControls::OnSecondarySkillDoneEvent);
    if (EventSkill* s = boundEvent_.Get()) s->onSkillTargetDefined.Remove(this, &PlayerControls::OnPlayerEventSkillUpdate);
    boundSecondary_ = nullptr;
    boundEvent_ = nullptr;
    primarySkill = secondarySkill = specialSkill = actionSkill = passiveSkill = nullptr;
    eventSkill = nullptr;

    const std::vector<Skill*> skills = e->GetObject()->GetComponents<Skill>();
    // The blink in flight refuses to start without a flight velocity: on the
    // ground the action button is the ground blink's.
    const NavMover* mover = e->mover.Get();
    const bool flying = mover && mover->FreeMovement();
    // The first enabled skill of the same class as `met`: the one a role binds.
    auto firstOfClass = [&skills](Skill* met) {
        // Compares exact classes, so a derived class does not match its base. The last class met
        // takes a role, through its first enabled instance: with secondary skills A1, B, A2, the
        // role goes to A1, then B, then back to A1.
        for (Skill* s : skills)
            if (s->IsEnabled() && std::type_index(typeid(*s)) == std::type_index(typeid(*met))) return s;
        return met;
    };
    for (Skill* s : skills) {
        if (!s->IsEnabled()) continue;
        // Event and flying skills are picked by class before the type is looked at, so they never
        // take one of the roles in the switch, whatever their type says.
        if (auto* answer = dynamic_cast<EventSkill*>(s)) {
            eventSkill = answer;
            continue;
        }
        if (dynamic_cast<FlyingSkill*>(s)) {
            flyingSkill = s;
            continue;
        }
        if (!flying && dynamic_cast<FlyingBlinkSkill*>(s)) continue;
        switch (s->type) {
            case Skill::Type::Primary: primarySkill = firstOfClass(s); break;
            case Skill::Type::Secondary: secondarySkill = firstOfClass(s); break;
            case Skill::Type::Special: specialSkill = firstOfClass(s); break;
            case Skill::Type::Action: actionSkill = firstOfClass(s); break;
            case Skill::Type::Passive: passiveSkill = firstOfClass(s); break;
            case Skill::Type::Unactive: break;
        }
    }
    // Each is subscribed once, to the skill that keeps its role.
    if (Skill* s = secondarySkill.Get()) {
        s->onDoneEvent.Add(this, &PlayerControls::OnSecondarySkillDoneEvent);
        boundSecondary_ = s;
    }
    if (EventSkill* s = eventSkill.Get()) {
        s->onSkillTargetDefined.Add(this, &PlayerControls::OnPlayerEventSkillUpdate);
        boundEvent_ = s;
    }
    // Has no effect outside Play, so binding during a menu or a cutscene does not bring the
    // handlers up.
    EnableAll(0, false);
}

void PlayerControls::EnableAll(float delay, bool force) {
    if (!InPlayState() && !force) return;
    if (delay > 0) {
        // The force flag does not survive the wait: EnableAllLater calls back with false, so the
        // state is tested again. If the game leaves Play during the delay and is still out of it
        // at the end, nothing is enabled.
        StartRoutine(EnableAllLater(delay));
        return;
    }
    if (JoystickHandler* stick = joystick.Get()) stick->TryToEnable();
    if (UseMovementMechanics()) {
        PlaceSecondaryButton(true);
        if (JoystickHandler* stick = movement.Get()) stick->TryToEnable();
    } else {
        PlaceSecondaryButton(false);
    }
    JoystickHandler* stick = joystick.Get();
    // A secondary skill that depends on the primary gets its button only while the aim stick is
    // held. If the stick is already down, the button comes now; otherwise OnJoystickPressed brings
    // it.
    if (!ShouldSecondaryWaitForPrimary() || (stick && stick->isPressed))
        EnableSecondary();
    else if (SecondaryButtonHandler* button = secondary.Get())
        button->Disable();
    for (auto* button : {special.Get(), action.Get(), qte.Get()})
        if (button) button->TryToEnable();
}

engine::Routine PlayerControls::EnableAllLater(float delay) {
    co_await engine::WaitSeconds{delay};
    EnableAll(0, false);
}

// The small place goes with free movement, when the movement stick shares the screen; the normal
// place serves otherwise. Without a button or a place nothing changes.
void PlayerControls::PlaceSecondaryButton(bool small) {
    SecondaryButtonHandler* button = secondary.Get();
    engine::Object* place = (small ? smallSecondaryTransform : secondaryTransform).Get();
    if (!button || !place) return;
    button->button = place;
    place->SetActive(true);
}

void PlayerControls::DisableAll(bool) {
    // Leaving Play in the middle of a spell must not leave its upgrade on the entity, and the done
    // event may not be there to remove it.
    ResetSpell();
    if (JoystickHandler* stick = joystick.Get()) stick->Disable();
    if (JoystickHandler* stick = movement.Get()) stick->Disable();
    for (auto* button : {secondary.Get(), special.Get(), action.Get(), qte.Get()})
        if (button) button->Disable();
}

void PlayerControls::ActivateAll(bool enableAll) {
    if (JoystickHandler* stick = joystick.Get()) stick->Activate(true);
    if (SecondaryButtonHandler* button = special.Get()) button->Activate(true);
    if (SecondaryButtonHandler* button = secondary.Get()) button->Activate(true);
    // A grab locks the action button too; left locked, the blink would be dead for good.
    if (SecondaryButtonHandler* button = action.Get()) button->Activate(true);
    // The event button goes the opposite way to the others: it is active only while an event skill
    // has a target, when OnPlayerEventSkillUpdate locks the rest.
    if (SecondaryButtonHandler* button = qte.Get()) button->Deactivate();
    if (enableAll) EnableAll(0, false);
}

bool PlayerControls::InPlayState() {
    GameManager* game = Game();
    // Without a game manager the answer is no, so input does nothing.
    return game && game->state() == GameState::Play;
}

bool PlayerControls::CanUseSpells() const {
    Player* p = GetPlayer();
    // Only the primary slot counts; a spell in the secondary slot alone does not enable the
    // button.
    if (!p || !p->primarySpell) return false;
    GameRun* run = RunManager::CurrentRun();
    // A run that allows spells in flight settles the question before any world is looked at.
    if (run && run->allowSpellsInFly) return true;
    // Without a run (the hub) or a run's world, the world being played.
    GameWorld* world = run ? run->GetCurrentWorld() : nullptr;
    if (!world)
        if (GameManager* game = Game()) world = game->currentWorld.Get();
    // No world at all allows spells; only an Air world forbids them.
    return !world || world->type != GameWorld::Type::Air;
}

bool PlayerControls::UseMovementMechanics() const {
    Entity* e = GetEntity();
    NavMover* m = e ? e->mover.Get() : nullptr;
    // Follows how the entity moves at this moment, unlike CanUseSpells, which goes by the type of
    // the world.
    return m && m->FreeMovement();
}

bool PlayerControls::ShouldSecondaryWaitForPrimary() const {
    GameParameters* parameters = Parameters();
    const bool console = parameters && parameters->platform == GameParameters::Platform::Console;
    // Never true on a console, nor while no secondary skill is bound; the button then depends on
    // CanUseSpells alone.
    return !console && secondarySkill && secondarySkill->primaryMustBeActive;
}

void PlayerControls::EnableSecondary() {
    SecondaryButtonHandler* button = secondary.Get();
    if (!button) return;
    if (CanUseSpells())
        button->TryToEnable();
    else
        button->Disable();
}

void PlayerControls::ResetSpell() {
    if (!activeSpell) return;
    // The field is emptied before the upgrade is removed, so a second call, even one made during
    // the removal, finds nothing and cannot unapply the spell twice.
    std::shared_ptr<SpellUpgrade> spell = std::move(activeSpell);
    activeSpell = nullptr;
    if (Entity* e = GetEntity()) spell->UnapplyFromEntity(e);
}

bool PlayerControls::NoOtherSkillPerforming() const {
    // A primary or action skill under way does not count.
    return !Performing(secondarySkill) && !Performing(specialSkill) && !(eventSkill && eventSkill->isPerforming());
}

void PlayerControls::LoadCurrentLayout() {
    GameParameters* parameters = Parameters();
    // Without a name for the flying layout nothing is loaded, not even the default layout.
    if (!parameters || parameters->flyingLayoutName.empty() || !ControllerManager::HasInstance()) return;
    // The layout is shared: controls whose player has no character leave it alone.
    if (!GetEntity()) return;
    ControllerManager* controllers = ControllerManager::Instance();
    if (!controllers) return;
    if (UseMovementMechanics())
        controllers->LoadLayout(parameters->flyingLayoutName);
    else
        controllers->LoadDefaultLayout();
}

// ---------------------------------------------------------------------------
// aim and movement sticks

void PlayerControls::OnJoystickPressed(Player*) {
    // The test matters because WaitToResumeJoystickSkill also calls this, with the stick still
    // held and the primary skill perhaps already running.
    if (primarySkill && !primarySkill->isPerforming()) primarySkill->Perform(false);
    if (ShouldSecondaryWaitForPrimary()) EnableSecondary();
}

void PlayerControls::OnJoystickReleased() {
    // Done before the early return, so the view recentres even when no primary skill was running.
    if (CameraManager::HasInstance())
        if (CameraManager* camera = CameraManager::Instance()) camera->aimOffset = {0, 0, 0};
    if (!Performing(primarySkill)) return;
    primarySkill->Stop();
    GameParameters* parameters = Parameters();
    const bool console = parameters && parameters->platform == GameParameters::Platform::Console;
    // Hides again the button that the press brought up, under the same condition as
    // ShouldSecondaryWaitForPrimary.
    if (!console && secondarySkill && secondarySkill->primaryMustBeActive)
        if (SecondaryButtonHandler* button = secondary.Get()) button->Disable();
}

void PlayerControls::OnJoystickHidden() {
    if (Performing(primarySkill)) primarySkill->Stop();
}

void PlayerControls::OnJoystickAngle(float angle, engine::Vector2 vector) {
    JoystickHandler* stick = joystick.Get();
    if (InPlayState() && stick && stick->isPressed && CameraManager::HasInstance())
        if (CameraManager* camera = CameraManager::Instance()) {
            const engine::Vector2 n = Normalised(vector);
            const float m = glm::length(vector);
            // The scale is limited by the stick's radius, but the 2 * m inside is not. With radius
            // 1, a vector (0.3, 0.4) has m = 0.5 and gives (0.6, 0.8, 1) * 0.5 = (0.3, 0.4, 0.5);
            // at m = 2 the same direction gives (0.6, 0.8, 4).
            camera->aimOffset = engine::Vector3{n.x, n.y, 2 * m} * engine::Clamp(m, 0, stick->joystickCircleRadius);
        }
    // Stored in any state, since UpdateFlightPush uses the last aim later.
    currentAngle = angle;
    currentVector = vector;
    SendAngleToSkill(primarySkill.Get(), angle, vector);
    SendAngleToSkill(secondarySkill.Get(), angle, vector);
    SendAngleToSkill(specialSkill.Get(), angle, vector);
}

void PlayerControls::OnMovementAngle(float angle, engine::Vector2 vector) {
    // Kept for the camera callback installed in OnEnable.
    movementVector_ = vector;
    SendAngleToSkill(flyingSkill.Get(), angle, vector);
}

void PlayerControls::SendAngleToSkill(Skill* skill, float angle, engine::Vector2 vector) {
    if (!skill || !InPlayState()) return;
    // Skills without aiming ignore the angle, so callers can pass whatever is bound to a role,
    // including null.
    if (auto* aiming = dynamic_cast<IAimingSkill*>(skill)) aiming->SetAimingAngle(angle, vector);
}

void PlayerControls::OnFrame() { UpdateFlightPush(); }

void PlayerControls::UpdateFlightPush() {
    if (!InPlayState() || !flyingSkill) return;
    GameParameters* parameters = Parameters();
    if (!parameters || !parameters->useController) return;
    Player* p = GetPlayer();
    if (!p || !p->inputPlayer || !p->inputPlayer->GetButtonDown(startMovingAction)) return;
    float angle = currentAngle;
    // Normalising first gives the same push however far the stick is tilted; an aim that is still
    // zero gives a zero vector.
    engine::Vector2 vector = Normalised(currentVector) * kFlightPushFactor;
    if (Preferences::data.invertFly) {
        vector = -vector;
        // The angle turns with the vector and wraps: 90 becomes 270, and 270 becomes 450, then 90.
        angle = std::fmod(currentAngle + 180, 360.0f);
    }
    SendAngleToSkill(flyingSkill.Get(), angle, vector);
}

// ---------------------------------------------------------------------------
// spells

void PlayerControls::OnSecondaryButtonPressed(Player* by) {
    Player* p = by ? by : GetPlayer();
    if (p) LaunchSpell(p->primarySpell);
}

void PlayerControls::LaunchSpell(std::shared_ptr<SpellUpgrade> spell) {
    Entity* e = GetEntity();
    // A launch is ignored while the secondary skill is still performing, so a second spell cannot
    // replace one in progress.
    if (!InPlayState() || !spell || !e || Performing(secondarySkill)) return;
    activeSpell = spell;
    spell->ApplyToEntity(e);
    // Applying the spell can change which skills the entity has, so the secondary role must be
    // read after this call and not before.
    UpdateSkillFromEntity();
    Skill* skill = secondarySkill.Get();
    // Stays true only while the skill starts and the launch events run, so listeners can read it
    // during those calls.
    buttonWasPressed = true;
    const bool started = skill && skill->Perform(false);
    if (started) {
        if (SpellsManager::HasInstance())
            if (SpellsManager* spells = SpellsManager::Instance(); spells && spells->spellShake && CameraManager::HasInstance())
                if (CameraManager* camera = CameraManager::Instance()) camera->Shake(spells->spellShake.Get());
        if (ControllerManager::HasInstance())
            if (ControllerManager* controllers = ControllerManager::Instance())
                controllers->SetRumble(GetPlayer(), 0, 0, 0, 0, HapticType::HeavyImpact);
        onPerformSecondarySkill.Invoke(skill);
        onSpellLaunched.Invoke(spell.get());
    } else {
        // A spell that gave nothing to perform is not left on the entity.
        if (!skill) {
            ResetSpell();
            // Binds once more, because the roles were filled while the spell was still applied.
            UpdateSkillFromEntity();
        }
        onFailedSecondarySkill.Invoke(e);
    }
    buttonWasPressed = false;
    JoystickHandler* stick = joystick.Get();
    // With the aim stick held throughout, no new press will come to restart the primary skill, so
    // a routine waits to do it.
    if (stick && stick->isPressed) StartResumeWait();
}

void PlayerControls::StartResumeWait() {
    // One wait at a time: a new launch replaces the former wait, which would otherwise resume the
    // primary skill on its own.
    StopRoutine(joystickResumeRoutine);
    joystickResumeRoutine = StartRoutine(WaitToResumeJoystickSkill());
}

engine::Routine PlayerControls::WaitToResumeJoystickSkill() {
    JoystickHandler* stick = joystick.Get();
    // The reference point is where the touch was when the wait began and is not updated, so slow
    // drift adds up. With a limit of 10, moving 1 unit a frame in one direction ends the wait on
    // the eleventh frame.
    previousJoystickPosition = stick ? stick->TouchPointInInterface() : engine::Vector2{0, 0};
    while (true) {
        co_await engine::EndOfFrame{};
        // Fetched again after each frame, since the handler may have gone during the wait.
        stick = joystick.Get();
        if (!stick || !stick->isPressed || !Performing(secondarySkill)) break;
        if (glm::length(stick->TouchPointInInterface() - previousJoystickPosition) > kResumeDistance) break;
    }
    joystickResumeRoutine = {};
    stick = joystick.Get();
    // The wait also ends when the stick is let go, and then nothing resumes. Otherwise the
    // secondary skill finished or the finger moved far enough, and the held stick is treated as a
    // new press.
    if (stick && stick->isPressed) OnJoystickPressed(GetPlayer());
}

void PlayerControls::OnSecondarySkillDoneEvent(Skill* skill) {
    // The upgrade comes off before the event goes out, so listeners find the entity without it.
    ResetSpell();
    onEndSecondarySkill.Invoke(skill);
}

void PlayerControls::OnSecondaryButtonReleased() {
    // Only forgets the slide; the spell itself was launched on the press.
    if (InPlayState() && canSelectSpells && lastSlideOffset != engine::Vector2{0, 0}) lastSlideOffset = {0, 0};
}

void PlayerControls::OnSecondaryButtonSlide(engine::Vector2 offset) { lastSlideOffset = offset; }

// ---------------------------------------------------------------------------
// other buttons

void PlayerControls::OnSpecialButtonPressed(Player*) {
    if (specialSkill && specialSkill->CanBePerformed()) specialSkill->Perform(false);
}

void PlayerControls::OnSpecialButtonReleased() { OnSecondaryButtonReleased(); }

void PlayerControls::OnActionButtonPressed(Player*) {
    if (InPlayState() && actionSkill) actionSkill->Perform(false);
}

void PlayerControls::OnEventButtonPressed(Player*) {
    if (InPlayState() && eventSkill) eventSkill->Perform(false);
}

void PlayerControls::OnPlayerEventSkillUpdate(EventSkill*, Skill* target) {
    if (!target) {
        // Losing the target only marks the change. The other controls come back when the event
        // button is released, so the layout does not switch under a finger still holding it.
        shouldDeactivateEventButton = true;
        return;
    }
    if (SecondaryButtonHandler* button = qte.Get()) button->Activate(true);
    for (auto* button : {secondary.Get(), special.Get(), action.Get()})
        if (button) button->Deactivate();
    if (JoystickHandler* stick = joystick.Get()) stick->Deactivate();
    shouldDeactivateEventButton = false;
}

void PlayerControls::OnEventButtonReleased() {
    if (!InPlayState() || !shouldDeactivateEventButton) return;
    ActivateAll(false);
    // ActivateAll has unlocked every button; whether the secondary one shows still depends on the
    // spell rules, which EnableSecondary applies.
    if (SecondaryButtonHandler* button = secondary.Get()) button->Activate(false);
    EnableSecondary();
}

// ---------------------------------------------------------------------------
// game, player and entity events

void PlayerControls::OnGameStart() {
    LoadCurrentLayout();
    // Both places start hidden; PlaceSecondaryButton shows the one that fits once the handlers are
    // enabled.
    for (auto* place : {secondaryTransform.Get(), smallSecondaryTransform.Get()})
        if (place) place->SetActive(false);
    // A lock left on the entity from before would otherwise carry over into the new game.
    if (Entity* e = GetEntity()) e->Unlock();
    ActivateAll(false);
    if (SecondaryButtonHandler* button = qte.Get()) button->Deactivate();
    UpdateSkillFromEntity();
    if (JoystickHandler* stick = joystick.Get()) stick->Activate(false);
    if (SecondaryButtonHandler* button = secondary.Get()) button->Activate(false);
}

void PlayerControls::OnGameStateChange(GameState state) {
    if (state == GameState::Play)
        EnableAll(0, false);
    else
        DisableAll(false);
}

void PlayerControls::OnPlayerGetsLocked(Entity*) {
    // Stopped here because the character is held at once, while the player's finger may stay on
    // the stick.
    if (Performing(primarySkill)) primarySkill->Stop();
    if (Performing(secondarySkill)) secondarySkill->Stop();
    if (JoystickHandler* stick = joystick.Get()) stick->Deactivate();
    if (SecondaryButtonHandler* button = secondary.Get()) button->Deactivate();
}

void PlayerControls::OnPlayerGetsUnlocked(Entity*) {
    if (JoystickHandler* stick = joystick.Get()) stick->Activate(true);
    if (SecondaryButtonHandler* button = secondary.Get()) button->Activate(false);
    if (!ShouldSecondaryWaitForPrimary()) EnableSecondary();
    // The remaining handlers return after a short delay, and only if the game is in Play by then.
    EnableAll(kUnlockEnableDelay, false);
}

void PlayerControls::OnPlayerFreeMovement(NavMover*, bool freeMovement) {
    if (!freeMovement) {
        // EnableAll brings the movement stick up but never takes it down, so landing has to hide
        // it here.
        if (JoystickHandler* stick = movement.Get()) stick->Disable();
    } else if (!CanUseSpells()) {
        if (SecondaryButtonHandler* button = secondary.Get()) button->Disable();
    }
    LoadCurrentLayout();
    UpdateSkillFromEntity();  // the blink follows the way the character moves; enables all
}

void PlayerControls::OnPlayerGetsUpdated(Entity*) {
    if (!InPlayState()) return;
    if (SecondaryButtonHandler* button = secondary.Get()) button->Activate(false);
    if (!ShouldSecondaryWaitForPrimary()) EnableSecondary();
}

// A reset or a newly unlocked upgrade can add or remove skills, so both handlers bind the roles
// again.
void PlayerControls::OnPlayerBuildChanged(Player*) { UpdateSkillFromEntity(); }

void PlayerControls::OnPlayerProgressionUpdate(Player*, const GroupUpgrade*) { UpdateSkillFromEntity(); }

}  // namespace morvex
