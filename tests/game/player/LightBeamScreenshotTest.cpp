// The beam on real pixels: the shipped material ("Morvex/LightBeam", its
// generated textures) drawn by the GL backend on a night background. A
// five-ray beam with one ray cut by a wall, and two beams clashing head on.
// Set MORVEX_SCREENSHOT_DIR to keep the pictures ("light_beam_cut.png",
// "light_beam_clash.png").

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "tests/support/Brightness.h"
#include "tests/support/GlShot.h"
#include "engine/render/RenderPipeline.h"
#include "tests/game/player/LightBeamWorld.h"

namespace morvex::test {
namespace {

using engine::Color;
using engine::Vector2;

constexpr int kSize = 320;
constexpr float kHalfView = 3;           // units above and below the camera
constexpr Vector2 kCameraAt{0, 2.5f};    // sees x -3..3, y -0.5..5.5
const Color kNight{0.02f, 0.02f, 0.06f, 1};

using engine::test::Brightness;

void Golden(LightBeamModel& m) {
    m.rays = 5;
    m.baseWidth = 1.5f;
    m.absoluteWidth = 1.5f;
    m.maxDistance = 4;
    m.borderTop = 0.4f;
    m.borderBottom = 0.15f;
    m.innerBorders = 0.05f;
    m.outerBorders = 0.05f;
    m.layersColor = {Color(1, 0.9f, 0.6f, 1), Color(1, 0.7f, 0.3f, 0.8f), Color(1, 1, 1, 0.6f)};
}

class LightBeamScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!shot.Open(world.w.world, kSize, kCameraAt, kHalfView, kNight)) GTEST_SKIP() << "no OpenGL 3.3 context on this machine";
        material = engine::Material::Load("render/materials/LightBeam");
        ASSERT_TRUE(material);
    }
    void TearDown() override {
        material.reset();
        shot.Close(world.w);
    }

    LightBeamMesh* Beam(const char* name, Vector2 at, float heading) {
        LightBeamMesh* beam = world.Beam(name, at, heading, Golden);
        beam->meshRenderer->sharedMaterial = material;
        beam->uvBorderWidth = 0.1f;
        return beam;
    }
    void Take(const std::string& file) {
        world.Frames(3);
        ASSERT_TRUE(shot.Take(world.w.dataDir.Path(), file));
    }
    // The picture's brightness at a world point.
    float At(Vector2 p) const { return Brightness(shot.At(p)); }

    LightBeamWorld world;
    std::shared_ptr<engine::Material> material;
    engine::test::GlShot shot;
};

// Five strips 0.3 wide at x -0.6 .. 0.6; a wall over the fourth (x 0.3) at y 2.
TEST_F(LightBeamScreenshotTest, FiveRaysOneCutByAWall) {
    world.Obstacle({0.3f, 2}, {0.2f, 0.1f});
    LightBeamMesh* beam = Beam("Beam", {0, 0}, 0);
    Take("light_beam_cut.png");
    ASSERT_EQ(beam->impactsCount, 1);
    const float night = Brightness(kNight);
    EXPECT_GT(At({0.3f, 1.2f}), night + 0.15f) << "the cut strip is lit before the wall";
    EXPECT_LT(At({0.3f, 3}), night + 0.05f) << "and dark past it";
    for (float x : {-0.6f, -0.3f, 0.0f, 0.6f}) EXPECT_GT(At({x, 3}), night + 0.15f) << "the free strip at x " << x;
    EXPECT_LT(At({0, 5.2f}), night + 0.05f) << "nothing past the reach";
    EXPECT_LT(At({-1.5f, 2}), night + 0.05f) << "nothing beside the beam";
}

// One beam up from y 0, one down from y 5, 2 degrees off: they meet in the middle.
TEST_F(LightBeamScreenshotTest, TwoBeamsClashHeadOn) {
    LightBeamMesh* up = Beam("Up", {0.1f, 0}, 0);
    LightBeamMesh* down = Beam("Down", {0.15f, 5}, 178);
    Take("light_beam_clash.png");
    ASSERT_EQ(up->intersectingMesh.Get(), down);
    ASSERT_EQ(down->intersectingMesh.Get(), up);
    const float night = Brightness(kNight);
    EXPECT_GT(At({0, 1}), night + 0.15f);
    EXPECT_GT(At({0, 4}), night + 0.15f);
    EXPECT_NEAR(up->intersectionPoint.y, 2.5f, 0.3f);
    // Each beam stops at the clash, so the beams overlap only about it.
    EXPECT_LT(up->reachedChunkLength, 3.3f);
    EXPECT_LT(down->reachedChunkLength, 3.3f);
}

}  // namespace
}  // namespace morvex::test
