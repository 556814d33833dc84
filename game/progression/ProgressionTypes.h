#pragma once
// RegisterProgressionTypes: the item components under the names content uses.
// Called by game/Game.cpp and the test harness; calling it again changes nothing.

namespace morvex {

void RegisterProgressionTypes();

}  // namespace morvex
