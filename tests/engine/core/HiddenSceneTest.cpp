/*
 * Puts an object in a hidden scene and checks that scene lists, lookups by name or type and frame
 * hooks all pass it by, while the object itself still knows its scene. A second test checks that a
 * world never picks a hidden scene as its active one.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

namespace engine::test {
namespace {

struct Marker : Component {
    int frames = 0;
    void OnFrame() override { ++frames; }
};

TEST(HiddenScenes, NoLookupSeesThemAndNothingInThemRuns) {
    TestWorld w;
    Scene& hidden = w.world.CreateHiddenScene("(kept)");
    Object* kept = w.world.CreateObject("kept", &hidden);
    auto* marker = kept->AddComponent<Marker>();
    w.Step(1.0 / 64, 3);

    EXPECT_TRUE(hidden.IsHidden());
    EXPECT_EQ(w.world.FindScene("(kept)"), nullptr);
    for (Scene* s : w.world.Scenes()) EXPECT_NE(s, &hidden);
    EXPECT_EQ(w.world.Find("kept"), nullptr);
    // The argument true includes inactive objects, so the null result is due to the hidden scene
    // and not to an active flag.
    EXPECT_EQ(w.world.FindObjectOfType<Marker>(true), nullptr);
    EXPECT_TRUE(w.world.FindObjectsOfType<Marker>(true).empty());
    EXPECT_EQ(marker->frames, 0);
    EXPECT_NE(&w.world.ActiveScene(), &hidden);
    EXPECT_EQ(kept->GetScene(), &hidden);
}

TEST(HiddenScenes, TheActiveSceneIsNeverAHiddenOne) {
    TestWorld w;
    // The harness's scene exists already; a world with only a hidden scene
    // still makes an ordinary one for new objects.
    {
        World other(&w.clock);
        other.CreateHiddenScene("(kept)");
        // ActiveScene has no ordinary scene to return here, so it must supply one that is neither
        // hidden nor persistent.
        EXPECT_FALSE(other.ActiveScene().IsHidden());
        EXPECT_FALSE(other.ActiveScene().IsPersistent());
    }
    // The inner world is gone by now, so the harness's world is made the current one again.
    w.world.MakeCurrent();
}

}  // namespace
}  // namespace engine::test
