// The shipped light explosion on real pixels: its material
// ("Morvex/MagicalExplosion" with the generated wave and mask textures)
// drawn by the GL backend on a night background early in its burst, and the
// monsters' time freeze drawn with the same material. Set
// MORVEX_SCREENSHOT_DIR to keep the pictures ("LightExplosion.png",
// "TimeFreezeExplosion.png").

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/content/Resources.h"
#include "engine/render/Camera.h"
#include "tests/support/Brightness.h"
#include "tests/support/GlShot.h"
#include "engine/render/Image.h"
#include "engine/render/RenderPipeline.h"
#include "game/base/Recyclable.h"
#include "game/base/Recycler.h"
#include "game/player/MagicalExplosion.h"
#include "tests/support/TestWorld.h"

namespace morvex::test {
namespace {

using engine::Color;

constexpr int kSize = 240;
constexpr float kHalfView = 3;  // the camera sees -3..3 both ways
const Color kNight{0.02f, 0.02f, 0.06f, 1};

using engine::test::Brightness;

class MagicalExplosionScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!shot.Open(w.world, kSize, {0, 0}, kHalfView, kNight)) GTEST_SKIP() << "no OpenGL 3.3 context on this machine";
    }
    void TearDown() override { shot.Close(w); }
    // The picture's brightness at a world point.
    float At(float x, float y) const { return Brightness(shot.At({x, y})); }

    engine::test::TestWorld w;
    engine::test::GlShot shot;
};

TEST_F(MagicalExplosionScreenshotTest, ABurstLightsItsDiscAndNothingBeyond) {
    struct Case {
        const char* name;
        const char* path;
        double seconds;
        float ringFrom, ringTo;  // where the leading ring is by then
        float disc;              // the lit disc's radius
    };
    // The freeze's disc reaches past the 1.5 units of the explosion's own.
    const Case cases[] = {{"light explosion", "fx/LightExplosion", 0.25, 0.3f, 0.9f, 1.5f},
                          {"time freeze", "fx/TimeFreezeExplosion", 0.75, 1.6f, 2.4f, 2.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Object* t = engine::Resources::LoadTemplate(c.path);
        ASSERT_NE(t, nullptr);
        engine::Object* o = Recycler::Spawn(t->GetComponent<Recyclable>(), {0, 0, 0});
        ASSERT_NE(o, nullptr);
        o->GetComponent<MagicalExplosion>()->StartExplosion();
        w.StepSeconds(c.seconds);
        ASSERT_TRUE(shot.Take(w.dataDir.Path(), std::string(c.path).substr(3) + ".png"));
        Recycler::Despawn(o);

        const float night = Brightness(kNight);
        float brightest = 0;
        for (float r = c.ringFrom; r <= c.ringTo; r += 0.05f) brightest = std::max({brightest, At(r, 0), At(0, r), At(-r, 0), At(0, -r)});
        EXPECT_GT(brightest, night + 0.25f) << "the leading ring lit, on every side";
        for (float r : {c.disc + 0.2f, 2.9f}) EXPECT_LT(At(r, 0), night + 0.03f) << "dark beyond the disc at " << r;
    }
}

}  // namespace
}  // namespace morvex::test
