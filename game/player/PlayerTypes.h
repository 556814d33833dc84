#pragma once
// RegisterPlayerTypes: the player's components under the names content uses.
// Called by game/Game.cpp and the test harness; calling it again changes nothing.

namespace morvex {

void RegisterPlayerTypes();

}  // namespace morvex
