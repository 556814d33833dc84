/*
 * Checks that types can be found by the names that content uses: after registration, each listed
 * type must exist, have the named field and carry a factory. Such names are plain text, so the
 * compiler can't notice when a renamed field no longer matches.
 */
#include "game/Game.h"

#include <gtest/gtest.h>

#include "engine/core/Fields.h"
#include "tests/support/TestWorld.h"

namespace morvex::test {
namespace {

TEST(CameraTypesTest, ContentReachesTheCameraComponentsByName) {
    RegisterGameTypes();
    RegisterGameTypes();  // twice is harmless
    struct Case {
        const char* type;
        const char* field;
    };
    const Case cases[] = {
        {"CameraManager", "offsetMaxSpeed"},     {"CameraShake", "amplitude"},
        {"LevelCamera", "offsetMinFactor"},      {"CameraBoundaries", "cameraBorderSize"},
        {"CameraEffect", "LevelBloom"},          {"CameraScaleFactor", "defaultRatio"},
        {"CameraRenderSettings", "fogMode"},     {"CameraAnchor", "cameraAnchor"},
        {"ToolkitCameraAnchor", "anchorPoint"},  {"CameraOrient", "sensitivity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const engine::TypeInfo* info = engine::Types::Find(c.type);
        // Ends the test on an unknown name, since the next checks dereference the pointer.
        ASSERT_NE(info, nullptr);
        EXPECT_NE(engine::FindField(*info, c.field), nullptr);
        EXPECT_TRUE(info->factory);
    }
    // The delayed call the camera schedules by name when enabled.
    EXPECT_NE(engine::Types::Find("CameraManager")->FindMethod("UpdateGUICameraSale"), nullptr);
    // Only the type's presence is checked here, not its fields or factory.
    EXPECT_NE(engine::Types::Find("CameraTransition"), nullptr);
}

}  // namespace
}  // namespace morvex::test
