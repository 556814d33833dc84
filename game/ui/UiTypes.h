#pragma once
// RegisterUiTypes: the menus' and localisation's components under the names
// content uses (bases first), and the localisation's answer to Toolbox's
// right-to-left question. Called by game/Game.cpp and the test harness;
// calling it again changes nothing.

namespace morvex {

void RegisterUiTypes();

}  // namespace morvex
