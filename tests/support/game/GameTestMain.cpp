// The main of every game test binary: the game's component types are
// registered once, as BuildGame does, before any test loads content.
#include <gtest/gtest.h>

#include "game/Game.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    morvex::RegisterGameTypes();
    return RUN_ALL_TESTS();
}
