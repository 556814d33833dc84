#pragma once
// RegisterRunsTypes: worlds, levels and the director under the names content
// uses. Called by game/Game.cpp and the test harness; calling it again changes nothing.

namespace morvex {

void RegisterRunsTypes();

}  // namespace morvex
