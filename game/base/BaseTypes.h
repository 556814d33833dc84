#pragma once
// RegisterBaseTypes: the object pool's components (Recyclable, Recycler),
// under the names content uses. Called by the game's composition root
// (game/Game.cpp) and the test harness; calling it again changes nothing.

namespace morvex {

void RegisterBaseTypes();

}  // namespace morvex
