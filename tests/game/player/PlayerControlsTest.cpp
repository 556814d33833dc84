// The player controls on the manual clock: which skill each handler drives,
// which handlers are on in each game state, platform and grab, the aim
// stick's perform and stop, the spell launch, the flight push, and a pooled
// entity that went to another player.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/ControllerInput.h"
#include "engine/input/ScriptedInputSource.h"
#include "game/actors/IAimingSkill.h"
#include "game/ai/NavMover.h"
#include "game/core/GameParameters.h"
#include "game/core/Preferences.h"
#include "game/input/JoystickHandler.h"
#include "game/input/SecondaryButtonHandler.h"
#include "game/player/EventSkill.h"
#include "game/player/FlyingSkill.h"
#include "game/player/PlayerControls.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraSources.h"
#include "game/progression/BuildUpgrades.h"
#include "tests/game/player/PlayerWorld.h"

namespace morvex::test {
namespace {

// A skill that takes the aim and counts its starts; `refuse` says no.
struct AimSkill : Skill, IAimingSkill {
    bool refuse = false;
    int starts = 0;
    // An aim of -1 means that none has arrived yet. Real aims in these tests are zero or positive,
    // so a test can tell "never called" from an angle of 0.
    float angle = -1;
    engine::Vector2 vector{-1, -1};
    // Tests stop a skill and start it again without stepping the clock, as the blink test does
    // three times, so no cooldown may stand in the way.
    AimSkill() { coolDown = 0; }
    bool CanBePerformed() override { return !refuse && Skill::CanBePerformed(); }
    void StartProcess() override {
        // Counted before the base class runs, so the number is of calls to StartProcess, whatever
        // the base then does with the skill.
        ++starts;
        Skill::StartProcess();
    }
    void SetAimingAngle(float a, engine::Vector2 v) override {
        angle = a;
        vector = v;
    }
};
// These add nothing but a type of their own. Roles are bound by class, so a test that needs two
// skills bound apart from each other has to give them different classes.
struct OtherSkill : AimSkill {};
struct ThirdSkill : AimSkill {};

// A spell level that turns one given skill on as the Secondary one.
struct TurnOn : ImprovementVariable {
    Skill* skill = nullptr;
    void ApplyToEntity(GroupUpgrade*, Entity*, const ImprovementValue&) override {
        // A null skill makes this a spell without effect, which the launch test uses to see such a
        // spell taken off again.
        if (!skill) return;
        skill->type = Skill::Type::Secondary;
        skill->SetEnabled(true);
    }
    void UnapplyFromEntity(GroupUpgrade*, Entity*, const ImprovementValue&) override {
        // This reads the pointer anew and does not remember what was turned on. Clearing `skill`
        // while the spell is applied would therefore leave the skill enabled as Secondary.
        if (!skill) return;
        skill->type = Skill::Type::Unactive;
        skill->SetEnabled(false);
    }
};

// A main player with a spawned entity, three skills on it and a full set of handlers around one
// PlayerControls. The spell is wired so that applying it enables spellSkill, which starts
// disabled; until then the entity has no secondary skill to bind.
struct ControlsWorld : PlayerWorld {
    Entity* entity = nullptr;
    GameParameters* parameters = world.CreateObject("Parameters")->AddComponent<GameParameters>();
    CameraManager* camera = world.CreateObject("Camera")->AddComponent<CameraManager>();
    PlayerControls* controls = nullptr;
    JoystickHandler* stick = nullptr;
    JoystickHandler* move = nullptr;
    SecondaryButtonHandler *secondary = nullptr, *special = nullptr, *action = nullptr, *qte = nullptr;
    AimSkill* primary = nullptr;
    OtherSkill* spellSkill = nullptr;  // its own class: a role binds the first skill of a class
    EventSkill* answer = nullptr;
    std::shared_ptr<SpellUpgrade> spell = std::make_shared<SpellUpgrade>();
    std::shared_ptr<TurnOn> turnOn = std::make_shared<TurnOn>();

    ControlsWorld() {
        entity = SpawnMain();
        engine::Object* e = entity->GetObject();
        primary = e->AddComponent<AimSkill>();
        primary->type = Skill::Type::Primary;
        spellSkill = e->AddComponent<OtherSkill>();
        spellSkill->SetEnabled(false);
        answer = e->AddComponent<EventSkill>();
        turnOn->skill = spellSkill;
        spell->improvements.resize(1);
        spell->improvements[0].variables = {turnOn};
        Main()->primarySpell = spell;

        engine::Object* o = world.CreateObject("Controls");
        // The object stays inactive while the player and the handlers are assigned, so that
        // whatever the controls do on becoming active finds these fields filled.
        o->SetActive(false);
        controls = o->AddComponent<PlayerControls>();
        controls->player = Main();
        stick = Handler<JoystickHandler>(o, "Aim");
        move = Handler<JoystickHandler>(o, "Move");
        secondary = Handler<SecondaryButtonHandler>(o, "Secondary");
        special = Handler<SecondaryButtonHandler>(o, "Special");
        action = Handler<SecondaryButtonHandler>(o, "Action");
        qte = Handler<SecondaryButtonHandler>(o, "Qte");
        controls->joystick = stick;
        controls->movement = move;
        controls->secondary = secondary;
        controls->special = special;
        controls->action = action;
        controls->qte = qte;
        o->SetActive(true);
        // The entity was spawned at the top, before the controls existed, so the event is raised
        // by hand once they can hear it.
        roster->onPlayerSpawned.Invoke(Main());
    }
    template <class H>
    H* Handler(engine::Object* parent, const std::string& name) {
        // The back pointer is copied from `controls`, so this may be called only after the
        // constructor has assigned that field.
        auto* h = world.CreateChild(*parent, name)->AddComponent<H>();
        h->controls = controls;
        return h;
    }
    void State(GameState s) {
        // The step after the change runs one frame in the new state before the caller checks
        // anything.
        game->SetState(s);
        Step();
    }
    void Fly(bool free) { entity->mover->SetFreeMovement(free); }
    void PressStick() {
        stick->PressJoystick();
    }
};

TEST(PlayerControls, BindsEachRoleToTheFirstSkillOfItsClassAndALaterOneReplaces) {
    ControlsWorld w;
    engine::Object* e = w.entity->GetObject();
    auto* special = e->AddComponent<AimSkill>();  // a second AimSkill: the role binds the first of its class
    special->type = Skill::Type::Special;
    auto* action1 = e->AddComponent<ThirdSkill>();
    action1->type = Skill::Type::Action;
    auto* action2 = e->AddComponent<FlyingSkill>();  // a flight binds as flight, whatever its type
    action2->type = Skill::Type::Action;
    auto* blink = e->AddComponent<ThirdSkill>();
    blink->type = Skill::Type::Passive;
    auto* off = e->AddComponent<AimSkill>();
    off->type = Skill::Type::Secondary;
    off->SetEnabled(false);
    // The binding is worked out from the entity's skills when this is called, so skills added,
    // retyped or disabled after the constructor need another call before the checks.
    w.controls->UpdateSkillFromEntity();

    EXPECT_EQ(w.controls->primarySkill.Get(), w.primary);
    EXPECT_EQ(w.controls->specialSkill.Get(), w.primary);
    EXPECT_EQ(w.controls->actionSkill.Get(), action1);
    // The Passive skill is blink, but the lookup by class returns the first ThirdSkill on the
    // entity, which is action1. Action and Passive thus share one object.
    EXPECT_EQ(w.controls->passiveSkill.Get(), action1);
    EXPECT_EQ(w.controls->flyingSkill.Get(), action2);
    EXPECT_EQ(w.controls->secondarySkill.Get(), nullptr);  // disabled: skipped
    EXPECT_EQ(w.controls->eventSkill.Get(), w.answer);

    // A later skill of a role replaces the earlier; the flight stays bound when gone.
    auto* later = e->AddComponent<AimSkill>();
    later->type = Skill::Type::Action;
    action2->SetEnabled(false);
    w.controls->UpdateSkillFromEntity();
    // `later` takes the Action role over from action1. As it is an AimSkill, the lookup by class
    // then yields w.primary, the first of that class, and not `later` itself.
    EXPECT_EQ(w.controls->actionSkill.Get(), w.primary);
    EXPECT_EQ(w.controls->flyingSkill.Get(), action2);
}

TEST(PlayerControls, EnablesWhatFitsTheStateTheMovementAndTheSpells) {
    struct Case {
        const char* name;
        GameState state;
        bool flying;
        GameWorld::Type world;
        bool spell;
        bool allowInFly;
        bool stick, move, secondary;
    };
    // The aim stick needs Play alone; the movement stick needs flight as well; the secondary
    // button needs a spell and, in an Air world, a run that allows spells there. The second and
    // third rows differ only in allowInFly, and that turns the secondary button from off to on.
    const Case cases[] = {
        {"play on the ground", GameState::Play, false, GameWorld::Type::Temple, true, false, true, false, true},
        {"play in flight", GameState::Play, true, GameWorld::Type::Air, true, false, true, true, false},
        {"flight, run allows spells", GameState::Play, true, GameWorld::Type::Air, true, true, true, true, true},
        {"no spell", GameState::Play, false, GameWorld::Type::Ground, false, false, true, false, false},
        {"menu", GameState::Menu, false, GameWorld::Type::Temple, true, false, false, false, false},
        {"pause in flight", GameState::Pause, true, GameWorld::Type::Air, true, false, false, false, false},
        {"cutscene", GameState::Cutscene, false, GameWorld::Type::Ground, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ControlsWorld w;
        w.hub->type = c.world;
        if (c.allowInFly) w.Run().allowSpellsInFly = true;
        if (!c.spell) w.Main()->primarySpell = nullptr;
        w.Fly(c.flying);
        // Going through Menu makes the step to Play a change of state, so the handlers are worked
        // out again with the world type, run, spell and movement set above.
        w.State(GameState::Menu);
        w.State(c.state);
        EXPECT_EQ(w.stick->controlEnabled(), c.stick);
        EXPECT_EQ(w.move->controlEnabled(), c.move);
        EXPECT_EQ(w.secondary->controlEnabled(), c.secondary);
        // The special button follows the state alone: this world has no Special skill, and the
        // button is still on in Play.
        EXPECT_EQ(w.special->controlEnabled(), c.state == GameState::Play);
        // Outside Play no angle reaches a skill.
        w.controls->OnJoystickAngle(45, {0.5f, 0.5f});
        EXPECT_EQ(w.primary->angle, c.state == GameState::Play ? 45.f : -1.f);
    }
}

TEST(PlayerControls, ASecondaryThatNeedsThePrimaryWaitsForTheStickExceptOnConsoles) {
    struct Case {
        GameParameters::Platform platform;
        bool beforePress, whilePressed, afterRelease;
    };
    for (Case c : {Case{GameParameters::Platform::IOS, false, true, false},
                   Case{GameParameters::Platform::Android, false, true, false},
                   Case{GameParameters::Platform::Console, true, true, true}}) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        ControlsWorld w;
        w.parameters->platform = c.platform;
        // Enabled and typed by hand instead of through the spell, so the skill is already bound
        // before the button is pressed. The update below has to come last, since it reads both the
        // type and the enabled state.
        w.spellSkill->SetEnabled(true);
        w.spellSkill->type = Skill::Type::Secondary;
        w.spellSkill->primaryMustBeActive = true;
        w.controls->UpdateSkillFromEntity();
        EXPECT_EQ(w.secondary->controlEnabled(), c.beforePress);
        // Pressing the stick starts the primary, which is what the secondary waits for on the two
        // mobile platforms; the release takes it away again. No step runs between, so the button
        // must follow at once.
        w.PressStick();
        EXPECT_EQ(w.secondary->controlEnabled(), c.whilePressed);
        w.stick->ReleaseJoystick();
        EXPECT_EQ(w.secondary->controlEnabled(), c.afterRelease);
    }
}

TEST(PlayerControls, TheAimStickPerformsOnceAimsTheCameraAndStopsOnRelease) {
    ControlsWorld w;
    w.PressStick();
    EXPECT_TRUE(w.primary->isPerforming());
    w.controls->OnJoystickPressed(w.Main());  // already performing: nothing more
    EXPECT_EQ(w.primary->starts, 1);

    w.controls->OnJoystickAngle(90, {0.5f, 0});
    EXPECT_EQ(w.primary->angle, 90);
    EXPECT_EQ(w.controls->currentAngle, 90);
    // The stick's {0.5, 0} has to show up on both x and z, 0.5 each, so the offset is not a plain
    // copy of the stick's vector.
    EXPECT_NEAR(w.camera->aimOffset.x, 0.5f, 1e-5f);
    EXPECT_NEAR(w.camera->aimOffset.z, 0.5f, 1e-5f);

    // A stick at rest gives no direction, not NaN.
    w.controls->OnJoystickAngle(0, {0, 0});
    EXPECT_EQ(w.camera->aimOffset, engine::Vector3(0, 0, 0));

    // Aims once more so that the offset is not zero before the release; otherwise the last check
    // would pass on the zero left by the resting stick.
    w.controls->OnJoystickAngle(90, {0.5f, 0});
    w.stick->ReleaseJoystick();
    EXPECT_FALSE(w.primary->isPerforming());
    EXPECT_EQ(w.camera->aimOffset, engine::Vector3(0, 0, 0));
}

TEST(PlayerControls, ALaunchedSpellPerformsItsSkillUntilDoneThenComesOff) {
    ControlsWorld w;
    std::vector<std::string> events;
    w.controls->onPerformSecondarySkill.Add(nullptr, "t", [&](Skill*) { events.push_back("perform"); });
    w.controls->onSpellLaunched.Add(nullptr, "t", [&](SpellUpgrade*) { events.push_back("launched"); });
    // A failure raised with any other entity is recorded as "?", so the list comparisons below
    // fail on it.
    w.controls->onFailedSecondarySkill.Add(nullptr, "t", [&](Entity* e) { events.push_back(e == w.entity ? "failed" : "?"); });
    w.controls->onEndSecondarySkill.Add(nullptr, "t", [&](Skill*) { events.push_back("end"); });

    // One press runs the whole chain: the spell is applied, TurnOn enables spellSkill as
    // Secondary, the controls bind and perform it, and only then is the launch announced. Hence
    // "perform" comes before "launched".
    w.controls->OnSecondaryButtonPressed(w.Main());
    EXPECT_EQ(events, (std::vector<std::string>{"perform", "launched"}));
    EXPECT_EQ(w.controls->secondarySkill.Get(), w.spellSkill);
    EXPECT_EQ(w.controls->activeSpell, w.spell);
    EXPECT_TRUE(w.spellSkill->isPerforming());
    EXPECT_FALSE(w.controls->buttonWasPressed);

    w.controls->OnSecondaryButtonPressed(w.Main());  // still performing: nothing
    EXPECT_EQ(w.spellSkill->starts, 1);

    // The end of the skill also ends the spell: activeSpell is cleared and TurnOn's unapply
    // disables the skill, so the next press has to apply the spell afresh.
    w.spellSkill->Stop();
    EXPECT_EQ(events.back(), "end");
    EXPECT_EQ(w.controls->activeSpell, nullptr);
    EXPECT_FALSE(w.spellSkill->IsEnabled());

    // Refused: the failure and nothing else.
    events.clear();
    w.spellSkill->refuse = true;
    w.controls->OnSecondaryButtonPressed(w.Main());
    EXPECT_EQ(events, (std::vector<std::string>{"failed"}));

    // A spell that turns nothing on is taken off again.
    events.clear();
    // The reset comes before the pointer is cleared. The other way round, TurnOn could no longer
    // disable the skill, and a skill left on from the refused press would be found by the next
    // one.
    w.controls->ResetSpell();
    w.turnOn->skill = nullptr;
    w.controls->OnSecondaryButtonPressed(w.Main());
    EXPECT_EQ(events, (std::vector<std::string>{"failed"}));
    EXPECT_EQ(w.controls->activeSpell, nullptr);
    EXPECT_EQ(w.controls->secondarySkill.Get(), nullptr);
}

TEST(PlayerControls, ThePrimaryResumesAfterASpellOnlyWhileTheStickIsHeld) {
    for (bool release : {false, true}) {
        SCOPED_TRACE(release);
        ControlsWorld w;
        w.PressStick();
        w.controls->OnSecondaryButtonPressed(w.Main());
        // AimSkill does not stop by itself when another skill starts, so the test plays that part.
        // The stick is still held here, which is the condition for the primary to come back.
        w.primary->Stop();  // the spell's start took over
        w.Step(3);
        EXPECT_FALSE(w.primary->isPerforming());  // waiting while the spell runs
        if (release) w.stick->ReleaseJoystick();
        w.spellSkill->Stop();
        // The waiting routine gets two frames to notice the end of the spell. It has to be gone
        // afterwards in both cases, whether it restarted the primary or gave up because the stick
        // was let go.
        w.Step(2);
        EXPECT_EQ(w.primary->isPerforming(), !release);
        EXPECT_FALSE(static_cast<bool>(w.controls->joystickResumeRoutine));
    }
}

TEST(PlayerControls, TheFlightPushFollowsTheAimAndInvertedFlightTurnsItAround) {
    struct Case {
        bool inverted;
        float angle;
        engine::Vector2 aim, pushed;
    };
    // An aim of 0.5 gives a push of 8, sixteen times as much, and inverted flight turns its sign.
    // The last case has no aim and so no push, but its angle is still turned around.
    for (Case c : {Case{false, 90, {0.5f, 0}, {8, 0}}, Case{true, 90, {0.5f, 0}, {-8, 0}}, Case{true, 300, {0, 0}, {0, 0}}}) {
        SCOPED_TRACE(c.angle);
        ControlsWorld w;
        auto* flight = w.entity->GetObject()->AddComponent<FlyingSkill>();
        w.controls->UpdateSkillFromEntity();
        w.parameters->useController = true;
        Preferences::data.invertFly = c.inverted;
        w.controls->OnJoystickAngle(c.angle, c.aim);
        w.Main()->inputPlayer = w.input->Controllers().GetPlayer(0);
        // This only queues the key; the step below feeds it to the controls. The aim, the input
        // player and useController must therefore all be in place before that step.
        w.input->Script()->Push(engine::input::InputEvent::KeyDown(engine::input::KeyCode::LeftShift));
        w.Step();
        // Preferences::data is static and outlives this world, so the flag is put back for the
        // tests that follow.
        Preferences::data.invertFly = false;
        // Inverting adds half a turn and wraps at 360: 90 becomes 270, and 300 becomes 480 and
        // then 120.
        const float expected = c.inverted ? std::fmod(c.angle + 180, 360.0f) : c.angle;
        EXPECT_FLOAT_EQ(flight->flyingAngle, expected);
        EXPECT_FLOAT_EQ(flight->flyingVector.x, c.pushed.x);
        EXPECT_FLOAT_EQ(flight->flyingVector.y, c.pushed.y);
    }
}

TEST(PlayerControls, AGrabLeavesOnlyTheQuickTimeButtonUntilItIsReleasedAfterward) {
    ControlsWorld w;
    EXPECT_TRUE(w.stick->controlEnabled());
    // Giving the event skill a target is what starts a grab here. The handlers must change within
    // this call, as no step follows.
    w.answer->SetTargetSkill(w.primary);
    EXPECT_TRUE(w.qte->controlEnabled());
    for (GUITouchHandler* h : std::initializer_list<GUITouchHandler*>{w.stick, w.secondary, w.special, w.action})
        EXPECT_FALSE(h->controlEnabled());
    w.controls->EnableAll();  // the manual locks hold
    EXPECT_FALSE(w.stick->controlEnabled());
    w.controls->OnEventButtonReleased();  // the grab still holds
    EXPECT_FALSE(w.stick->controlEnabled());

    // A grab ends with two things together: the target is gone and the button is let go. The
    // release above changed nothing because the target was still set.
    w.answer->SetTargetSkill(nullptr);
    w.controls->OnEventButtonReleased();
    EXPECT_TRUE(w.stick->controlEnabled());
    EXPECT_TRUE(w.special->controlEnabled());
    EXPECT_TRUE(w.secondary->controlEnabled());
    EXPECT_FALSE(w.qte->controlEnabled());
}

// Grab after grab (a squeeze, a constraining bullet, another squeeze): once
// each is answered and the quick-time button is let go, the action button
// (the blink on E) is unlocked and on again, and its press blinks.
TEST(PlayerControls, TheBlinkWorksAgainAfterEveryGrab) {
    ControlsWorld w;
    // A ThirdSkill, because an Action of class AimSkill would bind w.primary instead and the
    // starts would be counted on the wrong skill.
    auto* blink = w.entity->GetObject()->AddComponent<ThirdSkill>();
    blink->type = Skill::Type::Action;
    w.controls->UpdateSkillFromEntity();
    ASSERT_EQ(w.controls->actionSkill.Get(), blink);
    ASSERT_TRUE(w.action->controlEnabled());
    for (int grab = 1; grab <= 3; ++grab) {
        SCOPED_TRACE(grab);
        w.answer->SetTargetSkill(w.primary);
        EXPECT_FALSE(w.action->controlEnabled()) << "locked while grabbed";
        w.answer->SetTargetSkill(nullptr);
        w.controls->OnEventButtonReleased();
        EXPECT_FALSE(w.action->manualActivation) << "the grab's lock is lifted";
        EXPECT_TRUE(w.action->controlEnabled());
        // Working the handlers out once more shows that no lock is left over to switch the button
        // off later.
        w.controls->EnableAll();
        EXPECT_TRUE(w.action->controlEnabled()) << "and stays on";
        w.action->PressButton();
        // Each round may add exactly one start, so the count equals the round: 1, 2, 3. The Stop
        // below is needed for that, since a blink still performing would not start again.
        EXPECT_EQ(blink->starts, grab);
        w.action->ReleaseButton();
        blink->Stop();
    }
}

TEST(PlayerControls, TheCameraLeansWithTheMainControlsMovementStickOnlyWhileItIsHeld) {
    ControlsWorld w;
    w.Fly(true);
    // Free movement was switched on after the handlers had been worked out, so they are worked out
    // again before the movement stick is pressed.
    w.controls->EnableAll();
    w.move->PressJoystick();
    w.controls->OnMovementAngle(90, {0.5f, 0});
    EXPECT_EQ(CameraSources::MovementStick(), engine::Vector2(0, 0)) << "not the game's mechanics";
    // The stick is still held at the same angle; only this assignment turns the answer from zero
    // to {0.5, 0}.
    w.game->mechanics = w.controls;
    EXPECT_EQ(CameraSources::MovementStick(), engine::Vector2(0.5f, 0));
    w.move->ReleaseJoystick();
    EXPECT_EQ(CameraSources::MovementStick(), engine::Vector2(0, 0));
}

TEST(PlayerControls, ALockStopsTheSkillsAndTheUnlockBringsThemBack) {
    ControlsWorld w;
    w.PressStick();
    // No step follows the lock or the unlock, so the controls have to react to the entity itself
    // and not on their next frame.
    w.entity->Lock();
    EXPECT_FALSE(w.primary->isPerforming());
    EXPECT_FALSE(w.stick->controlEnabled());
    w.entity->Unlock();
    EXPECT_TRUE(w.stick->controlEnabled());
}

TEST(PlayerControls, WithoutARunTheWorldBeingPlayedDecidesTheSpells) {
    ControlsWorld w;
    // A run would bring its own allowSpellsInFly into the answer, so the fallback to the world can
    // be seen only without one.
    ASSERT_EQ(RunManager::CurrentRun(), nullptr);
    EXPECT_TRUE(w.controls->CanUseSpells());
    // The answer is read from the world at each call: changing the type is enough, with no update
    // of the controls.
    w.hub->type = GameWorld::Type::Air;
    EXPECT_FALSE(w.controls->CanUseSpells());
    w.game->currentWorld = nullptr;
    EXPECT_TRUE(w.controls->CanUseSpells());
}

TEST(PlayerControls, AnEntityHandedToAnotherPlayerNoLongerDrivesTheseControls) {
    ControlsWorld w;
    Entity* first = w.entity;
    // The main player's entity goes back to the pool, another player takes it
    // and the main player gets a fresh one.
    w.Main()->Despawn();
    w.At(1)->Spawn(w.point);
    // The test proves something only if the pool really hands out the same object, so this is
    // asserted before going on.
    ASSERT_EQ(w.At(1)->entity.Get(), first);
    w.Main()->Spawn(w.point);
    Entity* second = w.Main()->entity.Get();
    ASSERT_TRUE(second && second != first);
    w.roster->onPlayerSpawned.Invoke(w.Main());
    first->Lock();
    EXPECT_TRUE(w.stick->controlEnabled());
    // The counterpart of the check above: controls that listened to no entity at all would pass
    // the first one but not this.
    second->Lock();
    EXPECT_FALSE(w.stick->controlEnabled());
}

}  // namespace
}  // namespace morvex::test
