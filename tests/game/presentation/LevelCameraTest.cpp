/*
 * These tests drive a camera rig through the fixture's camera manager and check where its camera
 * ends up, what bounds it and what it passes on to effects and textures. Most place the camera
 * with TeleportTo, run Step so that the placement and the rig's late clamp both happen, and then
 * read the transform. The clamp works from the position it remembered last, so tests of the bounds
 * first step once at a point inside and only then jump outside. World, rig and bounds are shared
 * state of the fixture, and the tests switch single conditions on them to see the clamp come and
 * go.
 */
#include "game/presentation/LevelCamera.h"

#include "engine/physics/BoxCollider2D.h"
#include "game/presentation/CameraBoundaries.h"
#include "game/presentation/CameraEffect.h"
#include "game/presentation/CameraRenderSettings.h"
#include "tests/game/presentation/CameraTestWorld.h"

namespace morvex::test {
namespace {

using engine::Vector3;

// The fixture's rig with bounds: front face at z = -20 (half extents 4 x 3),
// back face at z = 0 (8 x 6), player area 10 x 6 at the origin.
class LevelCameraTest : public CameraTestWorld {
protected:
    // The base class must run first: it makes the world and the rig that the lines below use.
    void SetUp() override {
        CameraTestWorld::SetUp();
        engine::Object* o = w.world.CreateObject("Bounds");
        bounds = o->AddComponent<CameraBoundaries>();
        engine::Object* front = w.world.CreateChild(*o, "Front");
        engine::Object* back = w.world.CreateChild(*o, "Back");
        front->GetTransform().SetLocalPosition({0, 0, -20});
        front->GetTransform().SetLocalScale({4, 3, 1});
        back->GetTransform().SetLocalScale({8, 6, 1});
        bounds->frontFace = front;
        bounds->backFace = back;
        auto* area = w.world.CreateChild(*o, "PlayerArea")->AddComponent<engine::BoxCollider2D>();
        // The collider takes a full size, so the player area reaches 5 x 3 from the origin, while
        // the faces' scales are half extents.
        area->SetSize({10, 6});
        bounds->player = area;
        rig->boundaries = bounds;
    }
    CameraBoundaries* bounds = nullptr;
};

TEST_F(LevelCameraTest, ClampRunsRightAfterThePlacementOfTheSameFrame) {
    // The rig's object was created before the manager's: its own late hook
    // would run first, yet it must clamp what this frame placed.
    cameras->TeleportTo({0, 0, -5});
    // This step gives the clamp a remembered position inside the box, from which the jump to x =
    // 30 is then held back.
    Step();
    cameras->TeleportTo({30, 0, -5});
    Step();
    const Vector3 shown = cameraObject->GetTransform().Position();
    // The box narrows from 8 at z = 0 to 4 at z = -20, which makes 7 at z = -5. No depth allows
    // more than 8, so an unclamped 30 can't pass.
    EXPECT_LT(shown.x, 8.0f);  // held inside the box at depth 0 (x up to 8)
    // The clamped result is itself remembered, exactly, as the starting point for the next frame.
    EXPECT_EQ(bounds->GetPreviousPosition(cameraObject->GetTransform()), shown);
}

TEST_F(LevelCameraTest, KeepsTheCameraInBoundsOnlyWhenEverythingAgrees) {
    struct Case {
        const char* name;
        bool worldKeeps, enabled, disabledByTravel, clamps;
    };
    // The first row has all conditions in favour of the clamp, and each later row turns a single
    // one against it.
    const Case cases[] = {
        {"all set", true, true, false, true},
        {"world lets it roam", false, true, false, false},
        {"boundaries disabled", true, false, false, false},
        {"switched off by travel", true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world->keepCameraInBounds = c.worldKeeps;
        bounds->SetEnabled(c.enabled);
        rig->disableBoundaries = c.disabledByTravel;
        EXPECT_EQ(rig->ShouldKeepCameraInBounds(), c.clamps);
        cameras->TeleportTo({0, 0, -1});
        Step();
        // The jump goes straight through the front face at z = -20. Clamped, the camera stops
        // exactly on that face; otherwise it arrives at -50.
        cameras->TeleportTo({0, 0, -50});
        Step();
        EXPECT_EQ(cameraObject->GetTransform().Position().z == -20.0f, c.clamps);
    }
    worldIsCurrent = false;
    EXPECT_FALSE(rig->ShouldKeepCameraInBounds());
}

TEST_F(LevelCameraTest, ASharedRigWithoutBoundsIsHeldByTheCurrentWorldsRig) {
    // The game's own rig carries the cameras; the world scene's rig only its bounds.
    engine::Object* sharedRoot = w.world.CreateObject("SharedRoot");
    engine::Object* sharedTransform = w.world.CreateChild(*sharedRoot, "SharedTransform");
    auto* shared = w.world.CreateChild(*sharedRoot, "SharedRig")->AddComponent<LevelCamera>();
    shared->cameraTransform = sharedTransform;
    shared->mainCamera = mainCamera;
    // The main camera now belongs to the shared rig, so the world's rig gives it up and serves as
    // a holder of bounds.
    rig->mainCamera = nullptr;
    cameras->SetGameCamera(shared);
    // The shared rig has no boundaries of its own and must find those of the current world's rig.
    EXPECT_EQ(shared->Boundaries(), bounds);
    EXPECT_TRUE(shared->ShouldKeepCameraInBounds());

    cameras->TeleportTo({0, 0, -5});
    Step();
    cameras->TeleportTo({30, 0, -5});
    Step();
    EXPECT_LT(sharedTransform->GetTransform().Position().x, 8.0f);

    // The travel switches off the world rig's bounds, which frees the shared rig.
    rig->disableBoundaries = true;
    // The switch is set on the world's rig, yet the shared rig must obey it, since the bounds it
    // borrows are that rig's.
    EXPECT_FALSE(shared->ShouldKeepCameraInBounds());
    cameras->TeleportTo({30, 0, -5});
    Step();
    EXPECT_FLOAT_EQ(sharedTransform->GetTransform().Position().x, 30.0f);

    // No current world: nothing bounds it.
    worldIsCurrent = false;
    EXPECT_EQ(shared->Boundaries(), nullptr);
}

TEST_F(LevelCameraTest, EnablingTheRigSwitchesItsBoundariesBackOn) {
    rig->disableBoundaries = true;
    // Switching the object off and on runs the rig's enable step, which clears the flag a travel
    // left behind. Without that the bounds would stay off after the travel.
    rig->GetObject()->SetActive(false);
    rig->GetObject()->SetActive(true);
    EXPECT_FALSE(rig->disableBoundaries);
}

TEST_F(LevelCameraTest, ClampZeroesTheSceneCameras) {
    // An offset on the scene camera itself would show a view other than the clamped one, so the
    // clamp puts its local position back to zero.
    mainCamera->GetTransform().SetLocalPosition({1, 1, 1});
    Step();
    EXPECT_EQ(mainCamera->GetTransform().LocalPosition(), Vector3(0, 0, 0));
}

TEST_F(LevelCameraTest, EntitiesAreClampedOnlyWhileTheCameraIsKeptInBounds) {
    engine::Object* entity = w.world.CreateObject("entity");
    entity->GetTransform().SetLocalPosition({4, 0, 0});
    // The first call has an entity inside the bounds and makes x = 4 the position to fall back on.
    rig->ClampEntity(entity);
    entity->GetTransform().SetLocalPosition({9, 0, 0});
    rig->ClampEntity(entity);
    // The entity returns to 4, where the call before saw it, and not to the nearest edge of the
    // bounds.
    EXPECT_FLOAT_EQ(entity->GetTransform().Position().x, 4);
    rig->disableBoundaries = true;
    entity->GetTransform().SetLocalPosition({9, 0, 0});
    rig->ClampEntity(entity);
    EXPECT_FLOAT_EQ(entity->GetTransform().Position().x, 9);
    rig->ClampEntity(nullptr);
}

TEST_F(LevelCameraTest, LinkedRigCopiesTheOtherCameraEveryFrame) {
    engine::Object* otherRoot = w.world.CreateObject("OtherRoot");
    engine::Object* otherCamera = w.world.CreateChild(*otherRoot, "OtherCamera");
    auto* other = w.world.CreateObject("OtherRig")->AddComponent<LevelCamera>();
    other->cameraTransform = otherCamera;
    // The other rig follows the game camera's rig during a flight between worlds.
    other->linkedCamera = rig;
    // This point lies inside the box, whose half extents at z = -7 are 6.6 x 4.95, so the clamp
    // leaves it alone and the copy can be compared exactly.
    cameras->TeleportTo({3, -2, -7});
    Step();
    EXPECT_EQ(otherCamera->GetTransform().LocalPosition(), Vector3(0, 0, 0));  // copied before this frame's placement
    Step();
    EXPECT_EQ(otherCamera->GetTransform().LocalPosition(), Vector3(3, -2, -7));
}

TEST_F(LevelCameraTest, BloomIsPushedOnlyToTheCurrentEnvironmentsEffects) {
    auto* fx = cameraRoot->AddComponent<CameraEffect>();
    rig->effects = fx;
    cameras->SetGameCamera(rig);
    // Bloom goes out while the rig's manager is the current environment. Below, another level
    // takes its place, and the effect keeps 0.7 although the rig now asks for 1.3.
    rig->manager = env;
    rig->bloomIntensity = 0.7f;
    Step();
    EXPECT_FLOAT_EQ(fx->BloomIntensity(), 0.7f);

    rig->manager = w.world.CreateObject("OtherLevel")->AddComponent<LevelManager>();
    rig->bloomIntensity = 1.3f;
    Step();
    EXPECT_FLOAT_EQ(fx->BloomIntensity(), 0.7f);
}

TEST_F(LevelCameraTest, TextureTargetsFollowTheRenderToTextureSwitch) {
    auto texture = std::make_shared<engine::RenderTexture>(64, 64);
    rig->SetTargetTexture(texture);
    EXPECT_EQ(mainCamera->targetTexture, texture);
    EXPECT_TRUE(rig->renderToTexture);
    // The world's reset writes the switch; the rig stops drawing into the texture.
    rig->renderToTexture = false;
    Step();
    EXPECT_EQ(mainCamera->targetTexture, nullptr);
    rig->SetTargetTexture(texture);
    // Removing the texture takes effect at once, while a change of the switch alone waits for the
    // next step.
    rig->RemoveTargetTexture();
    EXPECT_EQ(mainCamera->targetTexture, nullptr);
}

TEST_F(LevelCameraTest, ConversionsNeedRenderSettings) {
    cameraObject->GetTransform().SetLocalPosition({0, 0, -10});
    const Vector3 p{1, 2, 0};
    // Without render settings the point comes back unchanged, so callers get a world position and
    // no error.
    EXPECT_EQ(rig->WorldToScreenPoint(p), p);
    rig->render = mainCamera->GetObject()->AddComponent<CameraRenderSettings>();
    const Vector3 screen = rig->WorldToScreenPoint(p);
    EXPECT_NE(screen, p);
    // There and back must give the same x and y, which ties the two conversions to one another
    // without fixing any screen size.
    const Vector3 back = rig->ScreenToWorldPoint(screen);
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);
    EXPECT_NEAR(rig->ConvertWorldPoint(p).y, p.y, 1e-3f);
}

TEST_F(LevelCameraTest, SeveralPlayersAreFramedBetweenTheFaces) {
    InstallPlayers(2);  // at (1, 1, 0) and (3, 1, 0)
    player->center = {1, 1, 0};
    // At this speed the rig arrives within the four steps, so the test sees the final framing and
    // not a point on the way.
    cameras->movementLerpSpeed = 64;
    world->keepCameraInBounds = false;  // look at the framing alone
    game->SetState(GameState::Play);
    Step(4);
    const float ratio = mainCamera->Aspect();
    const float e = CameraManager::ZoomMax(10, 6, ratio);
    const float f = CameraManager::ZoomMax(2, 0, ratio);
    // The fraction is a share of the way from the back face at z = 0 to the front face at z = -20:
    // 0 gives 0 and 1 gives -20. Here e is the zoom for the whole 10 x 6 player area and f the
    // zoom for the players' spread, 2 wide and 0 high. In x and y the rig takes their midpoint,
    // (2, 1).
    const float z = 0 + (-20 - 0) * (5 - 0.75f * f) / (-1 - e + 5);
    EXPECT_NEAR(rig->localPosition.x, 2, 1e-4f);
    EXPECT_NEAR(rig->localPosition.y, 1, 1e-4f);
    EXPECT_NEAR(rig->localPosition.z, z, 1e-4f);
}

TEST_F(LevelCameraTest, TrackingComesCloserWithMoreMonsters) {
    struct Case {
        const char* name;
        int spawned;
        float depth;
    };
    // From the base depth of -10 the rig moves one unit for five monsters and two for ten. The
    // count stops mattering there: 14 gives -12, not -12.8.
    const Case cases[] = {{"no monsters", 0, -10}, {"five", 5, -11}, {"ten or more", 14, -12}};
    world->keepCameraInBounds = false;
    engine::Object* point = w.world.CreateObject("TrackingPoint");
    point->GetTransform().SetLocalPosition({0, 0.5f, 0});
    cameras->trackingPoints.push_back(point);
    cameras->basePosition = {0, 0, -10};
    int spawned = 0;
    CameraSources::hasCurrentGenerator = [] { return true; };
    // The source reads the local counter by reference, so each case changes the answer by setting
    // spawned.
    CameraSources::spawnedEntitiesCount = [&] { return spawned; };
    rig->trackingFactor = 1;
    rig->trackingMaxSpeed = 8;
    rig->trackingAcceleration = 64;
    rig->trackingRotation = 64;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spawned = c.spawned;
        // Tracking moves while the points' height is away; depth comes along.
        cameras->TeleportTo({0, -3.5f, -10});
        rig->StartCameraTracking();
        Step(256);
        // The cases lie one unit apart, so a tolerance of 0.3 can't take one depth for another.
        EXPECT_NEAR(rig->localPosition.z, c.depth, 0.3f);
        EXPECT_NEAR(rig->localPosition.y, 0.5f, 0.3f);
        rig->StopCameraTracking();
    }
}

// This test adds no tracking point. The routine must neither end nor move the rig meanwhile: it
// keeps running until StopCameraTracking, and the teleported position stays exact.
TEST_F(LevelCameraTest, TrackingWaitsWithoutPointsOrGenerator) {
    rig->trackingFactor = 1;
    rig->StartCameraTracking();
    EXPECT_TRUE(rig->trackingRoutine.IsRunning());
    cameras->TeleportTo({0, 0, -3});
    Step(200);
    EXPECT_EQ(rig->localPosition, Vector3(0, 0, -3));
    rig->StopCameraTracking();
    EXPECT_FALSE(rig->trackingRoutine.IsRunning());
}

}  // namespace
}  // namespace morvex::test
