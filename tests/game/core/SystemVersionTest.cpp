/*
 * Checks that activating a SystemVersion leaves just the Android parameter object active and
 * copies the build numbers into ProfileEnvironment, and that its version text is filled from two
 * values.
 */
#include <gtest/gtest.h>

#include "game/core/GameParameters.h"
#include "game/core/ProfileEnvironment.h"
#include "game/core/SystemVersion.h"
#include "tests/support/TestWorld.h"

namespace morvex {
namespace {

TEST(SystemVersionTest, OnlyTheAndroidSetStaysActive) {
    engine::test::TestWorld w;
    engine::Object* root = w.world.CreateObject("System");
    // The root stays inactive while the component is added and its fields are filled. Activating
    // it further down starts the selection with the three sets and both build numbers already in
    // place.
    root->SetActive(false);
    auto* version = root->AddComponent<SystemVersion>();
    auto set = [&](const char* name, bool active) {
        engine::Object* o = w.world.CreateChild(*root, name);
        o->SetActive(active);
        return o->AddComponent<GameParameters>();
    };
    version->PCParameters = set("PC", true);  // authored active by mistake
    version->IOSParameters = set("IOS", false);
    version->androidParameters = set("Android", false);
    version->androidParameters->platform = GameParameters::Platform::Android;
    version->buildNumber = 412;
    version->minBuildNumber = 400;
    root->SetActive(true);
    EXPECT_FALSE(version->PCParameters->GetObject()->ActiveSelf());
    EXPECT_FALSE(version->IOSParameters->GetObject()->ActiveSelf());
    EXPECT_TRUE(version->androidParameters->GetObject()->ActiveSelf());
    ASSERT_NE(GameParameters::Instance(), nullptr);
    EXPECT_EQ(GameParameters::Instance()->platform, GameParameters::Platform::Android);
    EXPECT_EQ(ProfileEnvironment::buildNumber, 412);
    EXPECT_EQ(ProfileEnvironment::minBuildNumber, 400);
}

TEST(SystemVersionTest, VersionTextTakesTheVersionAndTheBuild) {
    engine::test::TestWorld w;
    auto* version = w.world.CreateObject("v")->AddComponent<SystemVersion>();
    version->appVersion = "1.4.2";
    version->buildNumber = 412;
    // Index 0 takes appVersion and index 1 takes buildNumber. There is no value for index 2, so
    // that placeholder stays in the text as written.
    version->versionText = "v{0} build {1} {2}";
    EXPECT_EQ(version->FormattedVersion(), "v1.4.2 build 412 {2}");
}

}  // namespace
}  // namespace morvex
