#pragma once
// RegisterPresentationTypes: the camera's, sound's and effects' components
// under the names content uses, and the loader of sound clips named in
// content. Called by game/Game.cpp and the test harness; calling it again
// changes nothing.

namespace morvex {

void RegisterPresentationTypes();

}  // namespace morvex
