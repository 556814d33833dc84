/*
 * Checks that iCloudSync is a quiet singleton with its default settings, and that a list of core
 * component types can be created and filled in from content by name.
 */
#include <gtest/gtest.h>

#include "engine/core/Fields.h"
#include "game/core/iCloudSync.h"
#include "tests/support/TestWorld.h"

namespace morvex {
namespace {

TEST(iCloudSync, ASingletonThatOnlyKeepsItsSettings) {
    engine::test::TestWorld w;
    // The first call creates the object, and the check after the frames expects the same pointer
    // again.
    iCloudSync* sync = iCloudSync::Instance();
    ASSERT_NE(sync, nullptr);
    EXPECT_EQ(sync->GetObject()->name, "(singleton) iCloudSync");
    EXPECT_TRUE(sync->refreshOnFocus);
    EXPECT_EQ(sync->autoSyncDelay, 60.0f);
    w.Step(1.0 / 64, 10);
    // refreshOnFocus is on, yet gaining focus must cause no further log line.
    w.world.PostApplicationFocus(true);
    w.Step();
    EXPECT_EQ(iCloudSync::Instance(), sync);
    EXPECT_EQ(w.log.Lines().size(), 1u) << "only the singleton's creation line";
}

// Types and fields are looked up by string, so renaming one in code without its registered name
// fails here. An empty list checks just that the type is known and has a factory.
TEST(CoreHelperTypes, ContentNamesEveryTypeAndItsFields) {
    struct Case {
        const char* type;
        std::vector<const char*> fields;
    };
    const Case cases[] = {
        {"Sensor", {}},
        {"Sensor3D", {}},
        {"TextColor", {"color"}},
        {"SortingOverColumns", {"input", "numberOfColumns", "columns"}},
        {"ExtraTransform", {"rotationZ", "rotationOffsetZ", "active", "activeOffset"}},
        {"FrameMargins", {}},
        {"iCloudSync", {"refreshOnFocus", "autoSyncDelay", "textMesh", "gamecenterText"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const engine::TypeInfo* info = engine::Types::Find(c.type);
        ASSERT_NE(info, nullptr);
        ASSERT_TRUE(info->factory) << "content can make one";
        for (const char* f : c.fields) EXPECT_NE(engine::FindField(*info, f), nullptr) << f;
    }
}

}  // namespace
}  // namespace morvex
