// The app's own loop playing one input script, headless and then in a real
// window (Xvfb, or SDL's offscreen driver; Mesa's software GL draws it as
// slowly as it must): the Story road (tests/game/runs/road/StoryRoad.json)
// reaches the same state, wave, score and health at the same five frames in
// both, because a scripted window steps the same manual clock at 1/60 s.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/content/Content.h"
#include "game/actors/Entity.h"
#include "game/actors/HealthManager.h"
#include "game/player/Player.h"
#include "game/runs/GameRun.h"
#include "game/runs/RunManager.h"
#include "tests/game/runs/RoadQueries.h"
#include "tests/support/GlVideoDriver.h"
#include "tests/support/LeakCheck.h"
#include "tests/support/TestWorld.h"

namespace morvex {
namespace {

using namespace road;

// What the road shows at one frame.
struct Seen {
    int64_t frame = 0;
    int state = -1;
    int world = 0;
    int wave = 0;
    float score = 0;
    float health = -1;  // -1: no character
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << "frame " << s.frame << ": state " << s.state << ", world " << s.world << ", wave " << s.wave << ", score "
               << s.score << ", health " << s.health;
}

Seen Look(int64_t frame) {
    Seen s;
    s.frame = frame;
    s.state = GameManager::HasInstance() ? static_cast<int>(GameManager::Instance()->state()) : -1;
    s.world = WorldId();
    GameRun* run = RunManager::CurrentRun();
    s.wave = run ? run->currentWave : 0;
    if (Player* main = MainPlayer()) {
        s.score = main->score();
        if (Entity* e = main->entity.Get(); e && e->health) s.health = e->health->amount;
    }
    return s;
}

// The hub's greeting, then the Plains' prologue: its first waves, fought.
constexpr int64_t kFrames[] = {600, 1000, 1500, 2000, 2600};

std::vector<Seen> PlayStoryRoad(bool headless) {
    engine::test::ResetAllStatics();
    engine::test::TempDir data;
    AppOptions options;
    options.headless = headless;
    options.frames = kFrames[std::size(kFrames) - 1];
    options.dataDir = data.Path().string();
    options.inputScript = (engine::Content::Root().parent_path() / "tests/game/runs/road/StoryRoad.json").string();
    std::vector<Seen> seen;
    options.afterFrame = [&seen](int64_t frame) {
        for (int64_t f : kFrames)
            if (f == frame) seen.push_back(Look(frame));
    };
    EXPECT_EQ(App(std::move(options)).Run(), 0) << (headless ? "headless" : "windowed");
    engine::test::ResetAllStatics();
    unsetenv("MORVEX_DATA_DIR");
    return seen;
}

TEST(WindowedScript, TheStoryRoadReachesTheSameStateAtTheSameFramesHeadlessAndWindowed) {
    const std::vector<Seen> headless = PlayStoryRoad(true);
    ASSERT_EQ(headless.size(), std::size(kFrames));
    EXPECT_EQ(headless[0].world, 10001) << "the hub first: " << headless[0];
    EXPECT_GT(headless.back().wave, 1) << "the road is in its waves by the last look: " << headless.back();

    engine::test::LeakCheckPaused paused;  // the software driver's own leftovers
    engine::test::UseAGlVideoDriver();
    const std::vector<Seen> windowed = PlayStoryRoad(false);
    ASSERT_EQ(windowed.size(), std::size(kFrames)) << "the window could not open, or quit early";
    for (size_t i = 0; i < headless.size(); ++i) {
        EXPECT_EQ(windowed[i], headless[i]);
        std::cout << headless[i] << "\n";
    }
}

}  // namespace
}  // namespace morvex
