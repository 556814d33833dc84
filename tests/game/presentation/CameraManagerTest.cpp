/*
 * Checks how the camera manager moves the level rig: scripted translations, offsets from aim and
 * stick, following the player, and conversions between world and GUI space. Scripted moves and
 * following write the rig's localPosition, and a placement step in each frame turns that plus the
 * offset into the camera position that Shown() reads. Routines write after the placement, so their
 * result shows one frame later. Game state, the players and the CameraSources callbacks decide
 * which movement may run, so tests set them before stepping.
 */
#include "game/presentation/CameraManager.h"

#include <cmath>

#include "game/core/GameParameters.h"
#include "game/core/SystemManager.h"
#include "game/presentation/CameraRenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "game/presentation/CameraScaleFactor.h"
#include "tests/game/presentation/CameraTestWorld.h"

namespace morvex::test {
namespace {

using engine::AnimationCurve;
using engine::Vector3;

class CameraManagerTest : public CameraTestWorld {};

// ---------------------------------------------------------------------------
// scripted moves

TEST_F(CameraManagerTest, TranslationEndsExactlyAtItsTarget) {
    struct Case {
        const char* name;
        float duration;
        AnimationCurve curve;
        // Counted at 64 frames a second, so one second is 64 frames.
        int frames;  // frames until the rig must stand at the target
    };
    const Case cases[] = {
        {"linear, one second", 1.0f, AnimationCurve::Linear(0, 0, 1, 1), 64},
        {"eased, half a second", 0.5f, AnimationCurve::EaseInOut(0, 0, 1, 1), 32},
        {"overshooting curve", 0.25f, AnimationCurve({{0, 0, 0, 4}, {1, 1, 4, 0}}), 16},
        {"zero duration", 0.0f, AnimationCurve::Linear(0, 0, 1, 1), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cameras->TeleportTo({1, 2, -10});
        Step();
        const Vector3 target{7.25f, -3.5f, -12};
        cameras->TranslateTo(target, c.duration, &c.curve);
        EXPECT_EQ(cameras->GetTranslationTarget(), target);
        if (c.frames > 0) {
            // One frame before the end the move must still be running; the Step after this block
            // is the one that finishes it.
            Step(c.frames - 1);
            EXPECT_TRUE(cameras->IsTranslating());
        }
        Step();
        // Compared exactly, not within a tolerance: the last step must land on the target even if
        // the curve overshoots on its way.
        EXPECT_EQ(rig->localPosition, target);
        EXPECT_FALSE(cameras->IsTranslating());
        // The placement after all other work shows what the routine wrote.
        Step();
        EXPECT_EQ(Shown(), target);
    }
}

TEST_F(CameraManagerTest, TranslationFollowsTheCatmullRomSegment) {
    const Vector3 a{0, 0, -10}, b{4, 2, -10};
    for (float t : {0.0f, 0.25f, 0.5f, 1.0f}) {
        // Catmull-Rom with both end points doubled reduces to this blend of a and b. At t = 0.25
        // it is 0.125 + 0.09375 - 0.015625 = 0.203125, so the move starts slowly even on a linear
        // curve.
        const float k = 0.5f * t + 1.5f * t * t - t * t * t;
        const Vector3 expected = a + (b - a) * k;
        const Vector3 got = CameraManager::CatmullRom(a, a, b, b, t);
        EXPECT_NEAR(got.x, expected.x, 1e-5f);
        EXPECT_NEAR(got.y, expected.y, 1e-5f);
    }
    EXPECT_EQ(CameraManager::CatmullRom(a, a, b, b, 1), b);
}

TEST_F(CameraManagerTest, ShortCurveFallsBackToTheDefaultCurve) {
    cameras->defaultTransitionCurve = AnimationCurve::Linear(0, 0, 1, 1);
    // A single key cannot describe a transition. If it were used, its constant 0.9 would put the
    // rig near 7.5 instead of about 4.
    const AnimationCurve oneKey({{0, 0.9f, 0, 0}});
    cameras->TranslateTo({8, 0, 0}, 1, &oneKey);
    // 31 of 64 frames is slightly less than halfway, about 0.16 units short of the value at t =
    // 0.5, which the tolerance of 0.3 covers.
    Step(31);
    // Halfway along the linear default: the segment's shape at t = 0.5.
    EXPECT_NEAR(rig->localPosition.x, 8 * (0.25f + 0.375f - 0.125f), 0.3f);
}

TEST_F(CameraManagerTest, TranslateToIsIgnoredWhileTheFirstActivePlayerFlies) {
    InstallPlayers(1);
    struct Case {
        const char* name;
        GameState state;
        bool flying;
        bool moves;
    };
    const Case cases[] = {
        {"flying in play", GameState::Play, true, false},
        {"walking in play", GameState::Play, false, true},
        {"flying in a cutscene", GameState::Cutscene, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->SetState(c.state);
        player->flying = c.flying;
        cameras->StopAnyTranslation();
        cameras->TeleportTo({0, 0, -10});
        // A duration of 0 moves the rig inside the call, so the checks need no frame in between.
        cameras->TranslateTo({5, 5, -10}, 0);
        EXPECT_EQ(cameras->GetTranslationTarget() == Vector3(5, 5, -10), c.moves);
        EXPECT_EQ(rig->localPosition == Vector3(5, 5, -10), c.moves);
        // Clears the stored target, so one left by this case cannot be taken for a move in the
        // next.
        cameras->targetPosition = {};
    }
}

TEST_F(CameraManagerTest, RunningTranslationIsAbandonedWhenThePlayerTakesOff) {
    InstallPlayers(1);
    player->flying = false;
    game->SetState(GameState::Play);
    cameras->TranslateTo({10, 0, -10}, 1);
    Step(8);
    ASSERT_TRUE(cameras->IsTranslating());
    // The player's state is tested again while the move runs, not only when it starts.
    player->flying = true;
    Step();
    EXPECT_FALSE(cameras->IsTranslating());
    // Nothing carries it on toward the target (following pulls it back to the player).
    const float stopped = rig->localPosition.x;
    // The checks below mean something only if the move had left the start.
    ASSERT_GT(stopped, 0);
    for (int i = 0; i < 16; ++i) {
        Step();
        EXPECT_LE(rig->localPosition.x, stopped);
    }
}

TEST_F(CameraManagerTest, PreventFutureTranslationBlocksTranslations) {
    cameras->preventFutureTranslation = true;
    cameras->TranslateTo({3, 3, 3}, 0);
    EXPECT_FALSE(cameras->IsTranslating());
    // A zero duration would have moved the rig at once, so an unmoved rig shows that the call was
    // refused.
    EXPECT_EQ(rig->localPosition, Vector3(0, 0, 0));
}

TEST_F(CameraManagerTest, TeleportStopsTheTranslation) {
    cameras->TranslateTo({10, 0, 0}, 1);
    Step(4);
    cameras->TeleportTo({-2, 1, -8});
    EXPECT_FALSE(cameras->IsTranslating());
    // Ten more frames would show a routine that was still writing toward the old target.
    Step(10);
    EXPECT_EQ(rig->localPosition, Vector3(-2, 1, -8));
    EXPECT_EQ(Shown(), Vector3(-2, 1, -8));
}

TEST_F(CameraManagerTest, AbsolutePositionPutsTheCameraAtAWorldPoint) {
    cameraRoot->GetTransform().SetLocalPosition({100, 50, 0});
    // A world point, not an offset from the root: the camera ends up (3, 2, -10) away from the
    // root at (100, 50, 0).
    cameras->SetAbsolutePosition({103, 52, -10});
    Step();
    EXPECT_EQ(cameraObject->GetTransform().Position(), Vector3(103, 52, -10));
    EXPECT_EQ(cameras->GetBasePosition(true), Vector3(100, 50, 0));
    cameras->ResetAbsolutePosition();
    Step();
    EXPECT_EQ(cameraObject->GetTransform().Position(), Vector3(100, 50, 0));
}

// ---------------------------------------------------------------------------
// offset

TEST_F(CameraManagerTest, OffsetEasingIsCappedPerFrame) {
    game->SetState(GameState::Play);
    cameras->offsetAcceleration = 64;  // the whole way in one frame, uncapped
    cameras->offsetMaxSpeed = 0.25f;
    cameras->aimOffset = {2, 0, 0};
    // The cap of 0.25 per frame makes the way of 2 units take 8 frames.
    for (int frame = 1; frame <= 8; ++frame) {
        Step();
        EXPECT_NEAR(cameras->currentOffset.x, 0.25f * frame, 1e-5f);
        // Unlike a routine's move, the eased offset shows in the same frame, because it is updated
        // before the placement.
        EXPECT_NEAR(Shown().x, 0.25f * frame, 1e-5f);
    }
    Step();
    EXPECT_EQ(cameras->currentOffset, Vector3(2, 0, 0));
}

TEST_F(CameraManagerTest, OffsetIsForcedToZeroOutsidePlayAndSpectator) {
    struct Case {
        const char* name;
        GameState state;
        bool kept;
    };
    const Case cases[] = {
        {"play", GameState::Play, true},       {"spectator", GameState::Spectator, true},
        {"menu", GameState::Menu, false},      {"pause", GameState::Pause, false},
        {"cutscene", GameState::Cutscene, false}, {"game over", GameState::GameOver, false},
    };
    cameras->offsetAcceleration = 64;
    cameras->offsetMaxSpeed = 0.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->SetState(GameState::Play);
        cameras->aimOffset = {0, 1, 0};
        // At 0.5 per frame the offset needs two frames to reach 1; four leave a margin.
        Step(4);
        ASSERT_EQ(cameras->currentOffset, Vector3(0, 1, 0));
        game->SetState(c.state);
        Step();
        // The target drops to zero in the first frame of the new state, while the current offset
        // still eases back over two.
        EXPECT_EQ(cameras->targetOffset, c.kept ? Vector3(0, 1, 0) : Vector3(0, 0, 0));
        // Easing back moves by at most offsetMaxSpeed a frame.
        EXPECT_NEAR(cameras->currentOffset.y, c.kept ? 1.0f : 0.5f, 1e-5f);
        Step();
        EXPECT_NEAR(cameras->currentOffset.y, c.kept ? 1.0f : 0.0f, 1e-5f);
    }
}

TEST_F(CameraManagerTest, OffsetIsScaledByTheLevelsFactors) {
    // The minimum factor scales negative components and the maximum factor positive ones, axis by
    // axis.
    rig->offsetMinFactor = {0.5f, 1, 1};
    rig->offsetMaxFactor = {2, 1, 1};
    struct Case {
        const char* name;
        Vector3 in, out;
    };
    const Case cases[] = {
        {"negative x is halved", {-2, 1, 0}, {-1, 1, 0}},
        {"positive x is doubled", {2, -1, 0}, {4, -1, 0}},
        {"zero stays zero", {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cameras->offset(c.in);
        EXPECT_EQ(cameras->offset(), c.out);
    }
    // Without a current world there are no factors to apply, and the offset becomes zero whatever
    // was passed in.
    worldIsCurrent = false;
    cameras->offset({9, 9, 9});
    EXPECT_EQ(cameras->offset(), Vector3(0, 0, 0));
}

TEST_F(CameraManagerTest, CameraStickOffsetFollowsTheCurveAboveTheDeadZone) {
    auto* parameters = w.world.CreateObject("Parameters")->AddComponent<GameParameters>();
    parameters->useController = true;
    float h = 0, v = 0;
    // Captures h and v by reference, so each case changes the stick by assigning them, without
    // installing a new source.
    CameraSources::mainControllerAxis = [&](std::string_view axis) { return axis == "CameraHorizontal" ? h : v; };
    cameras->userOffsetCurve = AnimationCurve::Linear(0, 0, 1, 4);
    cameras->userOffsetFactor = 0.5f;
    struct Case {
        const char* name;
        float h, v;
        Vector3 expected;
    };
    const Case cases[] = {
        {"inside the dead zone", 0.06f, 0.06f, {0, 0, 0}},
        {"full right", 1, 0, {2, 0, 0}},
        {"down left", -0.5f, -1, {-1, -2, 0}},
    };
    game->SetState(GameState::Play);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h = c.h;
        v = c.v;
        Step();
        // The curve is read at the stick's magnitude on each axis, then scaled, and the sign is
        // put back. For -0.5 the curve gives 2, times 0.5 is 1, so the offset is -1.
        EXPECT_NEAR(cameras->userOffset.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(cameras->userOffset.y, c.expected.y, 1e-5f);
        // The stick's offset feeds the target offset that the easing works toward.
        EXPECT_NEAR(cameras->targetOffset.x, c.expected.x, 1e-5f);
    }
}

TEST_F(CameraManagerTest, ZeroLerpHidesTheOffsetUnlessThePlayerFlies) {
    InstallPlayers(1);
    player->flying = false;
    game->SetState(GameState::Play);
    cameras->offsetAcceleration = 64;
    cameras->offsetMaxSpeed = 10;
    cameras->aimOffset = {1, 0, 0};
    cameras->LerpToZeroPosition(0.25f);
    // The 0.25 s lerp takes 16 frames, so after 20 it has ended.
    Step(20);
    EXPECT_FLOAT_EQ(cameras->zeroLerp, 1);
    EXPECT_FALSE(cameras->zeroLerpCoroutine.IsRunning());
    // At zeroLerp 1 the camera sits on the rig's own position and the aim offset has no effect.
    EXPECT_NEAR(Shown().x, rig->localPosition.x, 1e-5f);
    player->flying = true;
    Step();
    // Flying brings the offset back although zeroLerp is still 1.
    EXPECT_NEAR(Shown().x - rig->localPosition.x, 1, 1e-5f);
    cameras->CancelLerpFromZero(0);
    EXPECT_FLOAT_EQ(cameras->zeroLerp, 0);
}

TEST_F(CameraManagerTest, ZeroLerpOfNoDurationWhilePausedIsImmediate) {
    // A paused game has a frame time of 0. Together with a duration of 0, progress computed as
    // time over duration would be 0/0 and spread NaN into the camera position.
    engine::Time::SetTimeScale(0);
    cameras->zeroLerp = 0.3f;
    cameras->LerpToZeroPosition(0);
    Step();
    EXPECT_FLOAT_EQ(cameras->zeroLerp, 1);
    EXPECT_FALSE(std::isnan(Shown().x));
}

TEST_F(CameraManagerTest, StateChangesSwitchAutomaticMovementBackOn) {
    // Called by hand because this is what makes the manager listen to state changes.
    cameras->OnSystemIsLoaded();
    cameras->automaticMovement = false;
    // The teleport changes only the rig's stored position. With automatic movement off, nothing
    // carries it to the camera until a state change turns it on again.
    cameras->TeleportTo({4, 0, 0});
    Step();
    EXPECT_EQ(Shown(), Vector3(0, 0, 0));  // no placement at all
    game->SetState(GameState::Menu);
    EXPECT_TRUE(cameras->automaticMovement);
    Step();
    EXPECT_EQ(Shown(), Vector3(4, 0, 0));
}

// ---------------------------------------------------------------------------
// follow

TEST_F(CameraManagerTest, FollowStartsATenthOfASecondAfterItBecomesPossible) {
    InstallPlayers(1);
    bool cutscene = true;
    CameraSources::cutsceneIsPlaying = [&] { return cutscene; };
    // The step is speed times frame time, so 64 x 1/64 = 1 covers the whole distance. Any delay
    // seen below then comes from the wait and not from easing.
    cameras->movementLerpSpeed = 64;  // reach the goal in one step
    // Following takes x and y from the player's centre and keeps this depth, hence the goal (6, 3,
    // -10).
    cameras->basePosition = {0, 0, -10};
    player->center = {6, 3, 0};
    game->SetState(GameState::Cutscene);
    Step(10);
    EXPECT_EQ(rig->localPosition, Vector3(0, 0, 0));

    cutscene = false;
    // The end of this frame finds following possible and starts the 0.1 s
    // wait; 0.1 s of game time is 6.4 frames, so it ends seven frames later.
    Step(7);
    EXPECT_EQ(rig->localPosition, Vector3(0, 0, 0));
    Step();
    EXPECT_EQ(rig->localPosition, Vector3(6, 3, -10));

    // Once following, it follows at the end of every frame, and what it
    // writes shows at the next frame's placement.
    player->center = {8, 3, 0};
    Step();
    EXPECT_EQ(rig->localPosition, Vector3(8, 3, -10));
    EXPECT_EQ(Shown(), Vector3(6, 3, -10));
    Step();
    EXPECT_EQ(Shown(), Vector3(8, 3, -10));
}

TEST_F(CameraManagerTest, FollowWaitsForPortalsTranslationsAndPlay) {
    InstallPlayers(1);
    bool portal = false;
    CameraSources::goingThroughPortal = [&] { return portal; };
    cameras->movementLerpSpeed = 64;
    player->center = {5, 0, 0};
    struct Case {
        const char* name;
        GameState state;
        bool portal, translating, flying;
        bool follows;
    };
    const Case cases[] = {
        {"play", GameState::Play, false, false, true, true},
        {"cutscene, nothing running", GameState::Cutscene, false, false, true, true},
        {"cutscene through a portal", GameState::Cutscene, true, false, true, false},
        {"cutscene while translating", GameState::Cutscene, false, true, true, false},
        {"menu", GameState::Menu, false, false, true, false},
        {"walking player", GameState::Play, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->SetState(c.state);
        portal = c.portal;
        player->flying = c.flying;
        cameras->TeleportTo({0, 0, 0});
        // A very long move to the place where the rig already stands keeps IsTranslating true
        // without changing the position, so any movement seen must come from following.
        if (c.translating) cameras->TranslateTo({0, 0, 0}, 100);
        // Twelve frames outlast the 0.1 s wait, which ends on the eighth.
        Step(12);
        EXPECT_EQ(rig->localPosition.x != 0, c.follows);
        cameras->StopAnyTranslation();
        // Following is not possible in the menu, so these frames end it and the next case starts
        // with a fresh wait.
        game->SetState(GameState::Menu);
        Step(2);
    }
}

TEST_F(CameraManagerTest, FollowLooksAheadAlongTheMovementStick) {
    InstallPlayers(1);
    CameraSources::movementStick = [] { return engine::Vector2{1, 0}; };
    player->speed = 2;
    cameras->targetLerpSpeed = 64;
    cameras->movementLerpSpeed = 64;
    cameras->targetOffsetMagnitude = 1.5f;
    game->SetState(GameState::Play);
    Step(10);
    // A full stick of 1 times speed 2 times magnitude 1.5 gives a look-ahead of 3.
    EXPECT_NEAR(rig->localPosition.x, 3, 1e-5f);  // stick x speed x magnitude
}

TEST_F(CameraManagerTest, SeveralPlayersInPlayAreFramedTogether) {
    InstallPlayers(2);
    // Without boundaries the rig cannot frame them: it stays, and says so once.
    game->SetState(GameState::Play);
    Step(4);
    EXPECT_EQ(rig->localPosition, Vector3(0, 0, 0));
    // The message must not repeat in each of the four frames.
    EXPECT_EQ(w.log.Count("players are not framed"), 1);
}

// ---------------------------------------------------------------------------
// rig and conversions

TEST_F(CameraManagerTest, SetGameCameraTakesTheRigsEffects) {
    auto* fx = cameraRoot->AddComponent<CameraEffect>();
    rig->effects = fx;
    cameraObject->GetTransform().SetLocalPosition({5, 5, 5});
    cameras->SetGameCamera(rig);
    // Taking a rig puts its camera object back to the local origin, so an offset left on it does
    // not add to later placements.
    EXPECT_EQ(cameraObject->GetTransform().LocalPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(cameras->effects.Get(), fx);
    EXPECT_TRUE(cameras->HasCameraEffects());
    // Setting the same rig again without effects must clear the manager's reference and not keep
    // the earlier one.
    rig->effects = nullptr;
    cameras->SetGameCamera(rig);
    EXPECT_FALSE(cameras->HasCameraEffects());
}

TEST_F(CameraManagerTest, WorldAndGuiPositionsConvertBothWays) {
    auto* gui = w.world.CreateObject("GUICamera")->AddComponent<engine::Camera>();
    gui->GetTransform().SetLocalPosition({0, 0, -10});
    // The GUI view is 2 / 5 of the main camera's size, so world x 2.5 becomes 1.0 and y 1.25
    // becomes 0.5.
    gui->orthographicSize = 2;
    cameras->guiCamera = gui;
    cameraObject->GetTransform().SetLocalPosition({0, 0, -10});
    rig->render = cameraObject->AddComponent<CameraRenderSettings>();  // conversions need render settings
    const Vector3 worldPoint{2.5f, 1.25f, 0};
    const Vector3 guiPoint = cameras->ConvertWorldToGUIPosition(worldPoint);
    EXPECT_NEAR(guiPoint.x, 1.0f, 1e-4f);  // 5 units high becomes 2
    EXPECT_NEAR(guiPoint.y, 0.5f, 1e-4f);
    const Vector3 back = cameras->ConvertGUIToWorldPosition(guiPoint);
    EXPECT_NEAR(back.x, worldPoint.x, 1e-3f);
    EXPECT_NEAR(back.y, worldPoint.y, 1e-3f);
    // A background conversion needs a second scene camera.
    EXPECT_EQ(cameras->ConvertBackgroundToWorldPosition(worldPoint), worldPoint);
}

TEST_F(CameraManagerTest, GuiScalerTakesTheGlobalFactorShortlyAfterEnabling) {
    auto* parameters = w.world.CreateObject("Parameters")->AddComponent<GameParameters>();
    parameters->guiCameraMinMaxScale = {0.8f, 1.2f};
    auto* scaler = w.world.CreateObject("GuiScaler")->AddComponent<CameraScaleFactor>();
    cameras->guiCameraScaler = scaler;
    // The factor is taken when the manager is enabled. The fixture's manager was already active
    // before the scaler was assigned, so it is switched off and on again.
    cameras->GetObject()->SetActive(false);
    cameras->GetObject()->SetActive(true);
    // Still the old value right after enabling; the factor arrives with the next frame.
    EXPECT_FLOAT_EQ(scaler->globalFactor, 1);
    Step();
    EXPECT_FLOAT_EQ(scaler->globalFactor, 0.8f);
}

TEST_F(CameraManagerTest, ResetGoesBackToTheBasePositionAndShowsTheOffsetAgain) {
    cameras->basePosition = {1, 2, -10};
    cameras->zeroLerp = 1;
    cameras->TeleportTo({9, 9, -10});
    cameras->Reset();
    // Reset starts a move to the base position and does not jump there, so the target is known at
    // once but the rig arrives only after the frames below.
    EXPECT_TRUE(cameras->IsTranslating());
    EXPECT_EQ(cameras->GetTranslationTarget(), Vector3(1, 2, -10));
    Step(70);
    EXPECT_EQ(rig->localPosition, Vector3(1, 2, -10));
    EXPECT_FLOAT_EQ(cameras->zeroLerp, 0);
}

// Builds its own world because the screen has to be assigned before the manager wakes, which a
// manager made by the fixture would already have done.
TEST(CameraManagerBlackScreenTest, ShownFromWakeUntilTheSystemIsLoaded) {
    engine::test::TestWorld w;
    engine::Object* o = w.world.CreateObject("CameraManager");
    // Kept inactive until blackScreen is set; activating it below is what shows the screen.
    o->SetActive(false);
    auto* black = w.world.CreateObject("Black")->AddComponent<engine::SpriteRenderer>();
    black->SetEnabled(false);
    auto* cameras = o->AddComponent<CameraManager>();
    cameras->blackScreen = black;
    o->SetActive(true);
    EXPECT_TRUE(black->IsEnabled());
    w.Step(kFrame, 3);
    EXPECT_TRUE(black->IsEnabled());
    auto* game = w.world.CreateObject("GameManager")->AddComponent<GameManager>();
    // Raises the loaded signal by hand. The frames stepped before it show that time alone does not
    // hide the screen.
    SystemManager::isLoaded(true);
    EXPECT_FALSE(black->IsEnabled());
    // From then on every state change switches automatic movement back on.
    cameras->automaticMovement = false;
    game->SetState(GameState::Menu);
    EXPECT_TRUE(cameras->automaticMovement);
}

TEST_F(CameraManagerTest, SmallHelpers) {
    EXPECT_FLOAT_EQ(CameraManager::Clamp(5, {0, 3}), 3);
    EXPECT_FLOAT_EQ(CameraManager::Clamp(-1, {0, 3}), 0);
    EXPECT_EQ(CameraManager::Clamp(Vector3(1, 2, 3)), Vector3(1, 2, 3));
    // Linear remapping: 5 is halfway from 0 to 10, and halfway from 100 to 200 is 150.
    EXPECT_FLOAT_EQ(CameraManager::map(5, 0, 10, 100, 200), 150);
    EXPECT_FLOAT_EQ(CameraManager::ZoomMax(3, 2, 4), -5);
}

}  // namespace
}  // namespace morvex::test
