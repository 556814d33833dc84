// The take-off on real pixels: the shipped character rising out of the
// shipped take-off effect, a ring of light bursting under its feet with
// streaks shooting up, drawn by the GL backend.
// Set MORVEX_SCREENSHOT_DIR to keep the picture ("take_off.png").

#include <gtest/gtest.h>

#include <string>

#include "engine/content/Resources.h"
#include "engine/render/SortingLayers.h"
#include "game/base/Recyclable.h"
#include "game/base/Recycler.h"
#include "tests/game/actors/EntityWorld.h"
#include "tests/support/GlShot.h"

namespace morvex::test {
namespace {

using engine::Color;
using engine::Vector2;

TEST(TakeOffScreenshot, ARingOfLightBurstsUnderTheRisingCharacter) {
    EntityWorld world;
    engine::test::GlShot shot;
    if (!shot.Open(world.world, 320, {0, 0.6f}, 1.2f, Color{0.05f, 0.05f, 0.1f, 1})) GTEST_SKIP() << "no OpenGL 3.3 context";
    engine::SortingLayers::LoadFromContent();
    Entity* character = world.SpawnShipped("entities/player/Dudoz", {0, 0.2f, 0});
    ASSERT_NE(character, nullptr);
    engine::Object* fx = engine::Resources::LoadTemplate("fx/TakeOffFX");
    ASSERT_NE(fx, nullptr);
    ASSERT_NE(Recycler::Spawn(fx->GetComponent<Recyclable>(), {0, 0, 0}), nullptr);
    world.StepSeconds(0.25);  // the burst's middle frame
    ASSERT_TRUE(shot.Take(world.sw.w.dataDir.Path(), "take_off.png"));

    // The ring's pale blue light either side of the feet, the character above it.
    int ring = 0;
    for (float x : {-0.55f, -0.45f, 0.45f, 0.55f}) {
        const Color c = shot.At({x, 0});
        if (c.b > 0.5f && c.b >= c.r) ++ring;
    }
    EXPECT_GE(ring, 2) << "the ring of light";
    const Color robe = shot.At({0, 0.5f});
    EXPECT_GT(robe.r, 0.5f) << "the character's robe: " << robe.r << " " << robe.g << " " << robe.b;
    shot.Close(world.sw.w);
}

}  // namespace
}  // namespace morvex::test
