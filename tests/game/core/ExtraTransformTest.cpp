/*
 * Checks two small components: one that writes an object's z angle each frame while it is active,
 * and one that switches its object off on waking.
 */
#include <gtest/gtest.h>

#include "game/core/ExtraTransform.h"
#include "game/core/FrameMargins.h"
#include "tests/support/TestWorld.h"

namespace morvex {
namespace {

TEST(ExtraTransform, DrivesTheZAngleWhileActive) {
    struct Case {
        const char* name;
        bool active, activeOffset;
        float expectedZ;
    };
    // rotationZ is 30 and the offset 45, so the angle becomes 30 or 75. The first case turns the
    // offset on as well, to show that it does nothing alone and the starting 10 stays.
    const Case cases[] = {
        {"inactive leaves the rotation", false, true, 10},
        {"active without offset", true, false, 30},
        {"active with offset", true, true, 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::test::TestWorld w;
        engine::Object* o = w.world.CreateObject("Hand");
        o->GetTransform().SetLocalEulerAngles({20, 40, 10});
        auto* x = o->AddComponent<ExtraTransform>();
        x->rotationZ = 30;
        x->rotationOffsetZ = 45;
        x->active = c.active;
        x->activeOffset = c.activeOffset;
        w.Step();
        engine::Vector3 e = o->GetTransform().LocalEulerAngles();
        EXPECT_NEAR(e.x, 20, 1e-3f);
        EXPECT_NEAR(e.y, 40, 1e-3f);
        EXPECT_NEAR(e.z, c.expectedZ, 1e-3f);
    }
}

TEST(FrameMargins, HidesItsObjectWhenItWakes) {
    engine::test::TestWorld w;
    engine::Object* guide = w.world.CreateObject("Margins");
    guide->AddComponent<FrameMargins>();
    EXPECT_FALSE(guide->ActiveSelf());
    engine::Object* held = w.world.CreateObject("Held");
    // The component does not wake on an inactive object, so the check that counts is the one after
    // SetActive(true).
    held->SetActive(false);
    held->AddComponent<FrameMargins>();
    EXPECT_FALSE(held->ActiveSelf());
    held->SetActive(true);
    EXPECT_FALSE(held->ActiveSelf()) << "hidden at its first activation";
}

}  // namespace
}  // namespace morvex
