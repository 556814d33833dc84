/*
 * Checks how a typed handler maps a name and a default to one stored setting: the name gets the
 * prefix "Morvex.", the default picks the type, and a stored value wins over the default. The
 * tests also read and write the settings store directly, which shows the stored form as well as
 * the value returned.
 */
#include <gtest/gtest.h>

#include "engine/storage/SettingsStore.h"
#include "game/core/DataHandler.h"
#include "tests/support/TestWorld.h"

using engine::SettingsStore;
using morvex::DataHandler;

namespace {
class DataHandlerTest : public ::testing::Test {
protected:
    engine::test::TestWorld w;
};
}  // namespace

TEST_F(DataHandlerTest, AValueSetIsReadByTheNextHandlerOfThatName) {
    DataHandler uses("Mechanics.SecondaryUsageCount", 0);
    EXPECT_EQ(uses.key(), "Morvex.Mechanics.SecondaryUsageCount");
    EXPECT_EQ(uses.type, DataHandler::Type::Int);
    EXPECT_FALSE(uses.HasSavedValue());
    EXPECT_EQ(uses.intValue(), 0);
    uses.intValue(3);
    EXPECT_TRUE(uses.HasSavedValue());
    EXPECT_EQ(DataHandler("Mechanics.SecondaryUsageCount", 0).intValue(), 3);
    // Waited for, because the reset below acts as a restart and the 3 has to come back from what
    // was saved.
    ASSERT_TRUE(SettingsStore::Save().Wait());
    engine::test::ResetAllStatics();  // a new run
    EXPECT_EQ(DataHandler("Mechanics.SecondaryUsageCount", 0).GetInt(), 3);
}

TEST_F(DataHandlerTest, EachTypeKeepsItsStoredForm) {
    DataHandler f("f", 0.5f);
    DataHandler s("Tips.Intro.Index", "none");
    DataHandler b("b", true);
    EXPECT_EQ(f.floatValue(), 0.5f);
    EXPECT_EQ(s.stringValue(), "none");
    EXPECT_TRUE(b.boolValue());
    f.Set(1.25f);
    s.Set("seen");
    b.Set(false);
    EXPECT_EQ(SettingsStore::GetFloat("Morvex.f"), 1.25f);
    EXPECT_EQ(SettingsStore::GetString("Morvex.Tips.Intro.Index"), "seen");
    // The fallback -1 tells a stored 0 from a missing entry.
    EXPECT_EQ(SettingsStore::GetInt("Morvex.b", -1), 0);
    EXPECT_EQ(DataHandler("b", true).GetBool(), false);
}

TEST_F(DataHandlerTest, ABoolReadsTrueOnlyForExactlyOne) {
    struct Case {
        int stored;
        bool expected;
    };
    // The handler's default is true, so each false here comes from the stored number and not from
    // the fallback.
    constexpr Case kCases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.stored);
        SettingsStore::SetInt("Morvex.flag", c.stored);
        EXPECT_EQ(DataHandler("flag", true).GetBool(), c.expected);
    }
}

TEST_F(DataHandlerTest, TheValueIsReadOnceOnly) {
    DataHandler h("count", 1);
    SettingsStore::SetInt("Morvex.count", 9);
    EXPECT_EQ(h.GetInt(), 1) << "loaded when made, not again";
}
