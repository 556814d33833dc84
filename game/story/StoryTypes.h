#pragma once
// RegisterStoryTypes: the cutscene and video managers under the names content
// uses. Called by game/Game.cpp and the test harness; calling it again changes nothing.

namespace morvex {

void RegisterStoryTypes();

}  // namespace morvex
