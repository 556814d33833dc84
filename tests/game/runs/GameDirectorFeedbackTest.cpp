// The director's reactions in a run, on the manual clock: the hit-stop and
// red flash of a hit, the longer hold of a killing hit, the low-health pulse,
// a death during the hit-stop, the death of one of several players, the
// kill-streak flashes, the pause page, the video screen and the level
// cameras behind opaque layers.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/Body.h"
#include "game/core/GameParameters.h"
#include "game/core/SystemManager.h"
#include "game/player/ChainManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraShake.h"
#include "game/presentation/LevelCamera.h"
#include "game/presentation/SpecialFX.h"
#include "game/runs/GameDirector.h"
#include "game/runs/Portal.h"
#include "game/runs/PortalsManager.h"
#include "game/story/CutsceneManager.h"
#include "game/story/DialogManager.h"
#include "game/story/DialogPortraitPopup.h"
#include "game/story/VideoManager.h"
#include "game/ui/SimpleMenu.h"
#include "tests/game/player/PlayerWorld.h"

namespace morvex::test {
namespace {

using Screen = CutsceneManager::Screen;
// The drawing order given to each body's sprite. Raises are measured from it: +20 for being
// brought to the front by the director, +10 for a body's own raise such as its death. Being
// nonzero, it also shows a wrong reset to 0.
constexpr int kBaseOrder = 3;

struct FeedbackWorld : PlayerWorld {
    // Written as a member initialiser so that the static flag is cleared before the components
    // declared below are created. The constructor body would be too late, since it runs after all
    // of them.
    bool root = [] {
        SystemManager::isRoot = false;  // no start-up in the hub
        return true;
    }();
    // The order of these members matters: MakeCutscenes stores attackLight, and MakeDirector
    // stores pausePage and gui. Each must be declared above the member that uses it, or an
    // uninitialised pointer would be stored.
    engine::Light* attackLight = world.CreateObject("AttackLight")->AddComponent<engine::Light>();
    CutsceneManager* cutscenes = MakeCutscenes();
    CameraManager* cameras = world.CreateObject("GameCamera")->AddComponent<CameraManager>();
    RunManager* runs = world.CreateObject("Runs")->AddComponent<RunManager>();
    VideoManager* videos = world.CreateObject("Videos")->AddComponent<VideoManager>();
    SimpleMenu* pausePage = MakePage();
    engine::Object* gui = world.CreateObject("GUI");
    GameDirector* director = MakeDirector();
    Entity* hero = nullptr;

    FeedbackWorld() {
        // The character gets its body before SpawnMain, so that the spawned hero has a sprite
        // whose order can be read. Only the main player is connected, which makes the hero's death
        // that of a lone player unless a test connects more.
        GiveBody(character->GetObject()->GetComponent<Entity>());
        roster->connectedPlayers = {roster->mainPlayer};
        roster->UpdateActivePlayers();
        Main()->data = std::make_shared<ProfileData>();
        Run();  // a player is hurt only in a run
        Step();  // the director's start: it hears every manager
        hero = SpawnMain();
    }
    CutsceneManager* MakeCutscenes() {
        auto* c = world.CreateObject("Cutscenes")->AddComponent<CutsceneManager>();
        c->attackLight = attackLight;
        return c;
    }
    SimpleMenu* MakePage() {
        engine::Object* o = world.CreateObject("PausePage");
        // The page starts hidden, so a later IsDisplayed can only come from something showing it.
        o->SetActive(false);
        return o->AddComponent<SimpleMenu>();
    }
    GameDirector* MakeDirector() {
        engine::Object* o = world.CreateObject("GameDirector");
        // The object stays inactive while the component is added and wired, and is switched on
        // last. Otherwise the director could come alive before its shake, pause page and GUI
        // object are set.
        o->SetActive(false);
        auto* d = o->AddComponent<GameDirector>();
        d->hurtShake = world.CreateChild(*o, "HurtShake")->AddComponent<CameraShake>();
        d->hurtShake->duration = 0.5f;
        d->pauseMenu = pausePage;
        d->gui = gui;
        o->SetActive(true);
        return d;
    }
    // A sprite child with the body, as the templates have it.
    static Body* GiveBody(Entity* e) {
        engine::Object* o = e->GetObject()->GetWorld()->CreateChild(*e->GetObject(), "Sprite");
        o->AddComponent<engine::SpriteRenderer>()->sortingOrder = kBaseOrder;
        auto* body = o->AddComponent<Body>();
        body->entity = e;
        return body;
    }
    Entity* Monster(const char* name) {
        Entity* m = Make(name, false);
        // The body is attached while the monster is still inactive, so it is there when the
        // monster is activated, reset and spawned.
        GiveBody(m);
        m->GetObject()->SetActive(true);
        m->Reset();
        m->Spawn();
        m->currentWorld = hub;
        // The hub as its world and the place in the spawned list make the monster one of the
        // world's entities, which a killing hit is expected to despawn.
        spawns->spawnedEntities.emplace_back(m);
        return m;
    }
    // One hit of `amount` on the hero's health from `from`.
    void Hit(Entity* from, float amount) {
        // The amount is negated because damage is a change applied to the named gauge:
        // Hit(creeper, 1) on health 3 leaves 2.
        std::vector<Damage> damages{Damage("Physical", "Health", -amount, 0, 0, 1, from)};
        hero->ApplyDamages(damages, false);
    }
    void SetHealth(float max) {
        // The fields are written directly, with both maxima equal to the amount. Recovery is
        // switched off and stopped, so health stays exactly where a hit leaves it while a test
        // steps through seconds. Without this, a pulse that depends on health of 1 or less could
        // end by itself.
        hero->health->baseMax = hero->health->currentMax = max;
        hero->health->amount = max;
        hero->health->recoveryIsOn = false;
        hero->health->StopRecovery();
    }
    static int Order(Entity* e) { return e->body()->sprite->sortingOrder; }
    const CutsceneManager::FadeLayer& Gui() { return cutscenes->Layer(Screen::GUI); }
    // A frame lasts 1/64 s, about 0.0156 s, so a single frame at full speed already outlasts the
    // 0.01 s hit-stop. The values expected after one or two steps depend on this length.
    void Step(int frames = 1) { sw.w.Step(1.0 / 64, frames); }
    void StepSeconds(double s) { sw.w.StepSeconds(s); }
};

// ---------------------------------------------------------------------------
// hits

TEST(GameDirectorFeedback, AHitStopsTheGameBrieflyUnderARedFrameThenPutsEverythingBack) {
    FeedbackWorld f;
    f.SetHealth(3);
    Entity* creeper = f.Monster("Creeper");
    // The creeper's own raise of 10 differs from the director's 20, so the checks can tell whether
    // its order was left alone, raised or wrongly reset to the base.
    creeper->body()->OffsetSortingOrder(10);  // in front by its own doing, as a dying monster is
    f.Hit(creeper, 1);
    EXPECT_TRUE(f.director->hurtRoutine.IsRunning());
    EXPECT_TRUE(f.director->hurtShake->isPlaying);
    EXPECT_TRUE(f.attackLight->IsEnabled());
    // Read before any frame has passed: the time scale drops to 0 within the hit itself and goes
    // to 0.5 on the first step.
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "stopped until the end of the frame";

    f.Step();
    EXPECT_TRUE(f.Gui().hollowed);
    EXPECT_EQ(f.Gui().color, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(FeedbackWorld::Order(f.hero), kBaseOrder + 20);
    EXPECT_EQ(FeedbackWorld::Order(creeper), kBaseOrder + 10) << "a living hero leaves the attacker where it is";
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
    EXPECT_EQ(f.director->currentAttacker.Get(), creeper);

    // Two frames at half speed make about 0.0156 s of game time and 0.031 s of real time, so the
    // 0.01 s is over on either clock.
    f.Step(2);  // past 0.01 s
    EXPECT_FALSE(f.attackLight->IsEnabled());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_GT(f.Gui().color.a, 0) << "fading out over 0.5 s";
    EXPECT_EQ(FeedbackWorld::Order(f.hero), kBaseOrder + 20) << "in front for 0.5 s more";

    f.StepSeconds(0.55);
    EXPECT_EQ(FeedbackWorld::Order(f.hero), kBaseOrder);
    EXPECT_EQ(FeedbackWorld::Order(creeper), kBaseOrder + 10) << "nothing of the attacker's was raised, nothing reset";
    EXPECT_LT(f.Gui().color.a, 0.05f);
    f.StepSeconds(1.1);  // health 2: no pulse, only the last clearing fade
    EXPECT_EQ(f.Gui().color.a, 0);
    EXPECT_FALSE(f.director->hurtRoutine.IsRunning());

    // Health falls from 2 to 1.5. This shows that the finished routine leaves nothing behind that
    // would block a new one.
    f.Hit(creeper, 0.5f);
    EXPECT_TRUE(f.director->hurtRoutine.IsRunning()) << "the next hit gets its feedback again";
}

TEST(GameDirectorFeedback, AKillingHitHoldsHalfASecondDespawnsTheWorldThenSlowsToNormal) {
    FeedbackWorld f;
    f.SetHealth(1);
    Entity* creeper = f.Monster("Creeper");
    // A bystander that takes no part in the hit. Its despawn shows that the whole world is
    // cleared, not just the attacker.
    Entity* other = f.Monster("Swarmer");
    f.Hit(creeper, 1);
    ASSERT_TRUE(f.hero->IsDead());
    ASSERT_TRUE(f.director->hurtRoutine.IsRunning()) << "alone, the death routine ended at once: the hit is felt";
    f.Step();
    EXPECT_EQ(f.Gui().color.a, 0) << "no red on a killing hit";
    EXPECT_EQ(FeedbackWorld::Order(f.hero), kBaseOrder + 20);
    EXPECT_EQ(FeedbackWorld::Order(creeper), kBaseOrder + 20) << "the killer in front too";
    // Together with the first frame, about 0.47 s have passed, still inside the half second. The
    // hold must count real time: at a time scale of 0, a wait in game time would never end.
    f.StepSeconds(0.45);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "held in unscaled time";
    EXPECT_TRUE(other->GetObject()->ActiveInHierarchy());
    // Now about 0.57 s have passed, so the hold is over. The world is cleared and time creeps at
    // 0.05 before it returns to normal within the next 0.1 s.
    f.StepSeconds(0.1);
    EXPECT_EQ(engine::Time::TimeScale(), 0.05f);
    EXPECT_TRUE(other->isDespawning || !other->GetObject()->ActiveInHierarchy()) << "the world's entities despawned";
    EXPECT_FALSE(f.hero->isDespawning) << "the hero's body is no world entity";
    EXPECT_TRUE(f.hero->GetObject()->ActiveInHierarchy());
    f.StepSeconds(0.1);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(f.attackLight->IsEnabled());
    f.StepSeconds(0.5);
    // The death raised the hero by 10 and the director brought it to 20 above the base, not 30.
    // Putting it back means returning to base + 10; a return to the plain base would undo the
    // death's raise.
    EXPECT_EQ(FeedbackWorld::Order(f.hero), kBaseOrder + 10) << "back to what its death gave it, no lower";
}

TEST(GameDirectorFeedback, AtOneHealthOrLessTheRedPulseGoesOnUntilHealthRisesOrTheGameEnds) {
    for (bool gameOver : {false, true}) {
        SCOPED_TRACE(gameOver ? "game over" : "healed");
        FeedbackWorld f;
        f.SetHealth(2);
        // Health goes from 2 to 1, the upper limit at which the pulse still runs.
        f.Hit(f.Monster("Creeper"), 1);
        f.StepSeconds(1.5);  // the hit-stop is over; the pulse runs
        std::vector<float> alphas;
        // Eight samples, 0.25 s apart, cover 2 s. Finding alphas both below 0.2 and above 0.4
        // proves that the red swings; a steady tint would fail one of the two checks.
        for (int i = 0; i < 8; ++i) {
            f.StepSeconds(0.25);
            alphas.push_back(f.Gui().color.a);
        }
        EXPECT_TRUE(f.Gui().hollowed);
        EXPECT_LT(*std::min_element(alphas.begin(), alphas.end()), 0.2f);
        EXPECT_GT(*std::max_element(alphas.begin(), alphas.end()), 0.4f);
        EXPECT_TRUE(f.director->hurtRoutine.IsRunning());

        // The two ways to end the pulse: the game is over with health still at 1, or health rises
        // to 2 in play. Both must end the routine and clear the layer.
        if (gameOver)
            f.game->SetState(GameState::GameOver);
        else
            f.hero->health->SetAmount(2);
        // Leaves time for a pulse already under way to finish before the 1 s clearing fade.
        f.StepSeconds(2.5);
        EXPECT_FALSE(f.director->hurtRoutine.IsRunning());
        EXPECT_EQ(f.Gui().color.a, 0) << "cleared over 1 s";
    }
}

// A death with no attacker (a fall) during a hit-stop stops the hurt routine:
// it must leave the game running and the bodies where they were.
TEST(GameDirectorFeedback, ADeathDuringTheHitStopPutsTheTimeScaleTheLightAndTheBodiesBack) {
    FeedbackWorld f;
    // With health 3 the hit is not a killing one, so the later death comes from Die alone and
    // finds the ordinary hit-stop half done.
    f.SetHealth(3);
    Entity* creeper = f.Monster("Creeper");
    f.Hit(creeper, 1);
    f.Step();
    ASSERT_EQ(engine::Time::TimeScale(), 0.5f);
    ASSERT_EQ(FeedbackWorld::Order(f.hero), kBaseOrder + 20);

    f.hero->Die(true);  // a fall: no attack, only the death
    ASSERT_TRUE(f.hero->IsDead());
    // No frame is stepped after Die, so the time scale, the light and the bodies must be put back
    // within the death itself. A routine that was merely stopped would leave the game at half
    // speed.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(f.attackLight->IsEnabled());
    EXPECT_EQ(FeedbackWorld::Order(f.hero), kBaseOrder + 10) << "the death's own raise stays";
    EXPECT_FALSE(f.director->hurtRoutine.IsRunning()) << "alone: no slow motion from the director";
    // A further second shows that nothing left over from the stopped routine slows the game again.
    f.StepSeconds(1);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST(GameDirectorFeedback, ThePlayersDeathEffectComesAtItsCentreInItsColour) {
    FeedbackWorld f;
    engine::Object* fxObject = f.world.CreateObject("DeathFX");
    // The effect object is the pooled original: it stays inactive and is handed to the director as
    // its Recyclable. The one shown at the death is another object.
    fxObject->SetActive(false);
    fxObject->AddComponent<SpecialFX>();
    auto* pooled = fxObject->AddComponent<Recyclable>();
    f.director->playerDeathSpecialFX = pooled;
    f.Main()->color = {0.2f, 0.6f, 1, 1};
    auto* sprite = f.world.CreateChild(*fxObject, "Sprite")->AddComponent<engine::SpriteRenderer>();
    fxObject->GetComponent<SpecialFX>()->spriteRenderers = {sprite};
    f.hero->GetTransform().SetPosition({2, 1, 0});
    // The centre lies 0.5 above the hero's position, so (2, 1, 0) becomes (2, 1.5, 0). An effect
    // placed at the hero's own position would fail.
    f.hero->centerPoint->GetTransform().SetLocalPosition({0, 0.5f, 0});
    f.hero->Die(true);
    std::vector<SpecialFX*> shown;
    for (SpecialFX* fx : f.world.FindObjectsOfType<SpecialFX>())
        if (fx->GetObject() != fxObject) shown.push_back(fx);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->GetTransform().Position(), engine::Vector3(2, 1.5f, 0));
    EXPECT_EQ(shown[0]->spriteRenderers[0]->color, f.Main()->color);
    // Without a parent the effect neither moves with the hero's body nor disappears when that is
    // despawned.
    EXPECT_EQ(shown[0]->GetParent(), nullptr);
}

// With several players a death plays in slow motion: red, then the world
// black and clearing while the time scale climbs back, the dead player's
// entity despawned, then a shake.
TEST(GameDirectorFeedback, ADeathAmongSeveralPlayersPlaysInSlowMotion) {
    FeedbackWorld f;
    // Two connected players take the death down the slow-motion path; the fixture's default of one
    // would end it at once. The active list is rebuilt before the second player spawns.
    f.roster->connectedPlayers = {f.roster->players[0], f.roster->players[1]};
    f.roster->UpdateActivePlayers();
    f.At(1)->Spawn(f.point);
    Entity* survivor = f.At(1)->entity.Get();
    ASSERT_NE(survivor, nullptr);
    ASSERT_NE(survivor->body(), nullptr);
    f.hero->Die(true);
    ASSERT_TRUE(f.director->hurtRoutine.IsRunning());
    // These checks come before any step: the red, the full stop and the raised bodies are set as
    // the hero dies. The time scale then climbs in stages, 0, 0.1, 0.25, 0.5 and 1, and each step
    // below lands inside one stage.
    EXPECT_EQ(FeedbackWorld::Order(survivor), kBaseOrder + 20) << "every active player in front";
    EXPECT_EQ(f.Gui().color, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(FeedbackWorld::Order(f.hero), kBaseOrder + 20);
    f.Step();
    EXPECT_EQ(f.Gui().color.a, 0);
    EXPECT_EQ(f.cutscenes->Layer(Screen::World).color, engine::Color::Black());
    EXPECT_EQ(engine::Time::TimeScale(), 0.1f);
    f.Step(2);
    EXPECT_EQ(engine::Time::TimeScale(), 0.25f);
    f.StepSeconds(0.26);
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
    EXPECT_TRUE(f.hero->isDespawning || !f.hero->GetObject()->ActiveInHierarchy());
    f.StepSeconds(0.26);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(f.director->hurtShake->isPlaying);
    EXPECT_FALSE(f.director->hurtRoutine.IsRunning());
    EXPECT_GT(f.cutscenes->Layer(Screen::World).color.a, 0) << "the world clears over 2 s";
    // The survivor had no raise of its own, so it goes back to the plain base order.
    EXPECT_EQ(FeedbackWorld::Order(survivor), kBaseOrder) << "the living player is drawn where it was";
}

// ---------------------------------------------------------------------------
// streak flashes, pause, videos, cameras

TEST(GameDirectorFeedback, TheStreakFlashesInTheLevelsColourOrTheBrokenStreakColour) {
    FeedbackWorld f;
    auto* chains = f.world.CreateObject("Chains")->AddComponent<ChainManager>();
    chains->brokenStreakColor = {0.3f, 0.3f, 0.3f, 1};
    // The level's colour is opaque, but the flash is expected at alpha 0.5: the red, green and
    // blue are kept and the alpha is replaced. The same holds for the broken-streak colour.
    Multiplicator::Level level{5, 2, {1, 0.5f, 0, 1}};
    struct Case {
        const char* name;
        bool broken;
        engine::Color expected;
    };
    for (const Case& c : {Case{"increased", false, {1, 0.5f, 0, 0.5f}}, Case{"broken", true, {0.3f, 0.3f, 0.3f, 0.5f}}}) {
        SCOPED_TRACE(c.name);
        (c.broken ? f.runs->onMultiplicatorBreak : f.runs->onMultiplicatorIncreased).Invoke(&level);
        EXPECT_EQ(f.cutscenes->Layer(Screen::World).color, engine::Color::White());
        f.Step(2);
        EXPECT_EQ(f.cutscenes->Layer(Screen::World).color, c.expected);
        // Just past the 2 s fade. The layer is clear again, so the second case does not start on
        // the colour of the first.
        f.StepSeconds(2.1);
        EXPECT_EQ(f.cutscenes->Layer(Screen::World).color.a, 0);
    }
}

TEST(GameDirectorFeedback, APauseInPlayShowsThePausePageAndTheResumeLeavesIt) {
    FeedbackWorld f;
    // The GUI object is switched off and its layer tinted half black beforehand, so the resume has
    // something visible to undo: the object must come back on and the tint must go at once.
    f.gui->SetActive(false);
    f.cutscenes->FadeToColor("", Screen::GUI, false, {0, 0, 0, 0.5f}, 0);
    f.game->PauseGame(true);
    EXPECT_TRUE(f.pausePage->IsDisplayed());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    f.StepSeconds(1);
    EXPECT_TRUE(f.pausePage->IsDisplayed());

    f.game->ResumeGame(true);
    EXPECT_FALSE(f.pausePage->IsDisplayed());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(f.Gui().color.a, 0) << "the GUI layer clear at once";
    EXPECT_TRUE(f.gui->ActiveSelf());

    // The same PauseGame call in the Menu state must leave the page hidden, so the state at the
    // time of the pause decides.
    f.game->SetState(GameState::Menu);
    f.game->PauseGame(true);
    EXPECT_FALSE(f.pausePage->IsDisplayed()) << "no pause page outside a run";
}

// Leaving the start pause of a run's start clears the screen over 2 s
// instead of at once, and only once.
TEST(GameDirectorFeedback, LeavingTheStartPauseClearsTheScreenSlowly) {
    FeedbackWorld f;
    auto* parameters = f.world.CreateObject("Android")->AddComponent<GameParameters>();
    parameters->displayPauseAtStart = true;
    // The flag says whether the start pause has been shown. False stands for a run that has just
    // begun; the resume sets it, and from then on pauses take the quick path.
    f.director->displayedPauseMenu = false;
    f.game->SetState(GameState::Pause);
    f.game->PauseGame(true);
    ASSERT_TRUE(f.pausePage->IsDisplayed());
    f.game->ResumeGame(true);
    EXPECT_TRUE(f.director->displayedPauseMenu);
    EXPECT_EQ(f.Gui().color, engine::Color::Black()) << "black at once";
    f.StepSeconds(1);
    // Halfway through the 2 s fade the black stands at about 0.5. The tolerance of 0.05 allows for
    // steps of whole frames.
    EXPECT_NEAR(f.Gui().color.a, 0.5f, 0.05f);
    f.StepSeconds(1.1);
    EXPECT_EQ(f.Gui().color.a, 0);

    // Same calls as before, with the option for a pause at the start still on. Only the flag has
    // changed, so it alone makes this resume clear at once.
    f.game->PauseGame(true);
    f.game->ResumeGame(true);
    EXPECT_EQ(f.Gui().color.a, 0) << "a later pause ends with the screen clear at once";
}

// The scene's own pause control: the video hidden and stopped, the page up,
// the game stopped.
TEST(GameDirectorFeedback, DisplayPauseMenuHidesTheVideoAndShowsThePage) {
    FeedbackWorld f;
    auto* screen = f.world.CreateObject("VideoScreen")->AddComponent<engine::SpriteRenderer>();
    f.videos->videoScreen = screen;
    Video video;
    video.clip = "story/videos/IntroVideo";
    video.frameCount = 240;
    f.videos->PlayVideo(video, false, nullptr, false);
    // The control is called by name, as a scene would do it, so the text must match a method that
    // the director makes known. The assertion stops the test if the name is not found.
    ASSERT_TRUE(f.director->CallMethod("DisplayPauseMenu"));
    EXPECT_FALSE(screen->IsEnabled());
    // No frame is stepped after PlayVideo, so the video cannot have run out; the pause page
    // stopped it.
    EXPECT_FALSE(f.videos->isPlaying);
    EXPECT_TRUE(f.pausePage->IsDisplayed());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

// A director switched off hears nothing: no hit-stop, no flash.
TEST(GameDirectorFeedback, ADisabledDirectorNoLongerReacts) {
    FeedbackWorld f;
    f.SetHealth(3);
    // The director has already started and subscribed in the fixture, so switching it off must
    // take its subscriptions away. The hit still reaches the hero's health; only the director's
    // reaction is gone.
    f.director->SetEnabled(false);
    f.Hit(f.Monster("Creeper"), 1);
    EXPECT_FALSE(f.director->hurtRoutine.IsRunning());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    Multiplicator::Level level{5, 2, {1, 0.5f, 0, 1}};
    f.runs->onMultiplicatorIncreased.Invoke(&level);
    EXPECT_EQ(f.cutscenes->Layer(Screen::World).color.a, 0);
}

TEST(GameDirectorFeedback, APauseWithAPortraitDialogueOpenOnlyStopsTheGame) {
    FeedbackWorld f;
    auto* dialogs = f.world.CreateObject("Dialogs")->AddComponent<DialogManager>();
    engine::Object* window = f.world.CreateObject("Portrait");
    window->SetActive(false);
    // An open dialogue is recognised by this reference, so an empty inactive window is enough
    // here. The pause then stops time without the page, which would otherwise cover the dialogue.
    dialogs->currentDialogPortrait = window->AddComponent<DialogPortraitPopup>();
    f.game->PauseGame(true);
    EXPECT_FALSE(f.pausePage->IsDisplayed());
    f.StepSeconds(0.5);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    f.game->ResumeGame(true);
    EXPECT_FALSE(f.pausePage->IsDisplayed());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "the resume lets time run again, the dialogue still open";
}

TEST(GameDirectorFeedback, AVideoCoversTheScreenLocksFadesAndItsEndHidesTheScreenAQuarterSecondLater) {
    for (bool skipped : {false, true}) {
        SCOPED_TRACE(skipped ? "skipped" : "played to its end");
        FeedbackWorld f;
        auto* screen = f.world.CreateObject("VideoScreen")->AddComponent<engine::SpriteRenderer>();
        f.videos->videoScreen = screen;
        f.hub->Hide(true);
        Video video;
        video.clip = "story/videos/IntroVideo";
        // 24 frames at 24 per second make a video of 1 s. The skip comes at 0.5 s, in the middle,
        // while 1.05 s lets it run out by itself. Both ends must unlock the fades and schedule the
        // hiding.
        video.frameCount = 24;
        video.frameRate = 24;
        f.videos->PlayVideo(video, false, nullptr, false);
        EXPECT_EQ(f.Gui().color, engine::Color::Black());
        EXPECT_TRUE(f.cutscenes->colorFadingIsLocked);
        EXPECT_TRUE(screen->IsEnabled());
        if (skipped) {
            f.StepSeconds(0.5);
            f.videos->OnSkipButtonPressed(nullptr);
        } else {
            f.StepSeconds(1.05);
        }
        EXPECT_FALSE(f.cutscenes->colorFadingIsLocked);
        EXPECT_TRUE(f.director->IsInvoking("HideVideoScreen"));
        f.game->SetTimeScale(1);
        // Half speed separates game time from real time: 0.375 s of real time is 0.1875 s of game
        // time, still short of 0.25 s. The next 0.2 s brings it to 0.2875 s and the screen goes. A
        // wait in real time would already be over at the first check.
        engine::Time::SetTimeScale(0.5f);  // the hide waits 0.25 s of game time
        f.StepSeconds(0.375);
        EXPECT_TRUE(f.director->IsInvoking("HideVideoScreen"));
        f.StepSeconds(0.2);
        EXPECT_FALSE(f.director->IsInvoking("HideVideoScreen"));
        EXPECT_FALSE(screen->IsEnabled());
        EXPECT_FALSE(f.videos->isPlaying);
    }
}

// An opaque GUI layer stops the level cameras (not during a portal
// travel); an opaque world layer keeps them but switches the background
// camera's object off; a GUI layer below 1 brings them back.
TEST(GameDirectorFeedback, OpaqueLayersSwitchTheLevelCamerasUnlessAPortalTravelIsUnderWay) {
    FeedbackWorld f;
    auto* rig = f.world.CreateObject("LevelCamera")->AddComponent<LevelCamera>();
    auto* main = f.world.CreateChild(*rig->GetObject(), "Main")->AddComponent<engine::Camera>();
    auto* background = f.world.CreateChild(*rig->GetObject(), "Background")->AddComponent<engine::Camera>();
    rig->sceneCameras = {main, background};
    rig->backgroundCamera = background;
    f.cameras->gameCamera = rig;

    // A duration of 0 applies the colour during the call, so the cameras can be checked without
    // stepping a frame.
    f.cutscenes->FadeToColor("", Screen::GUI, false, engine::Color::Black(), 0);
    EXPECT_FALSE(main->GetObject()->ActiveSelf());
    // An alpha of 0.9 is already enough to bring the cameras back: the scene shows through any
    // layer that is not fully opaque, so it has to be drawn.
    f.cutscenes->FadeToColor("", Screen::GUI, false, {0, 0, 0, 0.9f}, 0);
    EXPECT_TRUE(main->GetObject()->ActiveSelf());

    f.cutscenes->FadeToColor("", Screen::World, false, engine::Color::Black(), 0);
    EXPECT_TRUE(main->GetObject()->ActiveSelf());
    EXPECT_FALSE(background->GetObject()->ActiveSelf());
    f.cutscenes->FadeToColor("", Screen::World, false, engine::Color::Clear(), 0);
    EXPECT_TRUE(background->GetObject()->ActiveSelf());

    auto* portals = f.world.CreateObject("Portals")->AddComponent<PortalsManager>();
    // A current portal is what marks a travel as under way. The same black GUI fade that switched
    // the main camera off at the start now leaves it on.
    portals->currentPortal = f.world.CreateObject("Portal")->AddComponent<Portal>();
    f.cutscenes->FadeToColor("", Screen::GUI, false, engine::Color::Black(), 0);
    EXPECT_TRUE(main->GetObject()->ActiveSelf()) << "a fade during a passage leaves the cameras on";
}

}  // namespace
}  // namespace morvex::test
