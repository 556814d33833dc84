/*
 * Wakes GameParameters components under controlled conditions and checks what waking does to the
 * tester switch and to the singleton lookup. Components are added under inactive objects, so
 * fields can be set first and SetActive(true) then triggers the wake-up. The isDebugBuild flag is
 * static, so the table loop sets it anew for its rows.
 */
#include <gtest/gtest.h>

#include "game/core/GameParameters.h"
#include "tests/support/TestWorld.h"

namespace morvex {
namespace {

TEST(GameParametersTest, TesterSwitchIsForcedOffOutsideDebugBuilds) {
    struct Case {
        const char* name;
        bool debugBuild;
        bool authored;
        bool expected;
    };
    const Case cases[] = {
        {"release build, authored on", false, true, false},
        {"debug build, authored on", true, true, true},
        {"debug build, authored off", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::test::TestWorld w;
        GameParameters::isDebugBuild = c.debugBuild;
        engine::Object* set = w.world.CreateObject("Android");
        set->SetActive(false);
        auto* p = set->AddComponent<GameParameters>();
        // The authored value has to be in place before activation, because waking is the moment it
        // is kept or forced off.
        p->displayTestersOptions = c.authored;
        set->SetActive(true);
        EXPECT_EQ(p->displayTestersOptions, c.expected);
        EXPECT_EQ(GameParameters::Instance(), p);
    }
}

TEST(GameParametersTest, TwoActiveSetsLogTheSingletonErrorAndOneIsUsed) {
    engine::test::TestWorld w;
    engine::Object* holder = w.world.CreateObject("SystemVersion");
    holder->SetActive(false);
    auto* a = w.world.CreateChild(*holder, "Android")->AddComponent<GameParameters>();
    auto* b = w.world.CreateChild(*holder, "PC")->AddComponent<GameParameters>();
    holder->SetActive(true);  // both wake before either is looked up again
    GameParameters* found = GameParameters::Instance();
    // Either component is acceptable; what matters is that the lookup returns an existing one,
    // reports the clash and creates no third.
    EXPECT_TRUE(found == a || found == b);
    EXPECT_TRUE(w.log.Contains(engine::LogLevel::Error, "[Singleton] Something went really wrong"));
    EXPECT_FALSE(w.log.Contains("was created"));
}

}  // namespace
}  // namespace morvex
