// The shipped character on real pixels: standing on the hub's player point
// and, beside it, a second one in flight, drawn by the GL backend with the
// character's material ("Morvex/CharacterBody") and each its own colour map.
// Set MORVEX_SCREENSHOT_DIR to keep the picture ("character_in_hub.png").

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/content/SceneLoading.h"
#include "engine/render/Camera.h"
#include "tests/support/GlShot.h"
#include "engine/render/Image.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/Body.h"
#include "game/ai/NavMover.h"
#include "tests/game/actors/EntityWorld.h"

namespace morvex::test {
namespace {

using engine::Color;
using engine::Vector2;

constexpr int kSize = 320;
constexpr float kHalfView = 1.2f;
constexpr Vector2 kCameraAt{0.6f, 0.9f};
const Color kNight{0.05f, 0.05f, 0.1f, 1};

class CharacterScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!shot.Open(world.world, kSize, kCameraAt, kHalfView, kNight)) GTEST_SKIP() << "no OpenGL 3.3 context on this machine";
        engine::SortingLayers::LoadFromContent();
    }
    void TearDown() override { shot.Close(world.sw.w); }
    void Take(const std::string& file) { ASSERT_TRUE(shot.Take(world.sw.w.dataDir.Path(), file)); }
    Color At(Vector2 p) const { return shot.At(p); }

    EntityWorld world;
    engine::test::GlShot shot;
};

bool Warm(Color c) { return c.r > 0.55f && c.r > c.g && c.g > c.b; }

TEST_F(CharacterScreenshotTest, TheCharacterStandsInTheHubBesideOneInFlight) {
    ASSERT_TRUE(engine::SceneLoading::LoadFileNow("GateRoom", "scenes/GateRoom.json"));
    // The hub's player waypoint is at x 1.5.
    Entity* standing = world.SpawnShipped("entities/player/Dudoz", {1.5f, 0, 0});
    Entity* flying = world.SpawnShipped("entities/player/Dudoz", {-0.2f, 0.6f, 0});
    ASSERT_TRUE(standing && flying);
    flying->mover->SetFreeMovement(true);
    world.StepSeconds(1.5);
    Take("character_in_hub.png");

    const Color robe = At({1.5f, 0.3f}), flyingRobe = At({-0.3f, 1.0f});
    EXPECT_TRUE(Warm(robe)) << "the standing robe, mapped: " << robe.r << " " << robe.g << " " << robe.b;
    EXPECT_TRUE(Warm(flyingRobe)) << "the flying robe, mapped: " << flyingRobe.r << " " << flyingRobe.g << " " << flyingRobe.b;
    const Color hall = At({0.6f, 1.9f});
    EXPECT_FALSE(Warm(hall)) << "the hall behind them: " << hall.r << " " << hall.g << " " << hall.b;
    EXPECT_NE(standing->body()->sprite->sharedMaterial, flying->body()->sprite->sharedMaterial);
}

}  // namespace
}  // namespace morvex::test
