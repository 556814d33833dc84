#pragma once
// The registered types of the start-up, the state machine, the worlds, the
// governors and the save-slot popup, with the menu, world and video classes
// they use, so content can name them. Safe to call more than once.

namespace morvex {

void RegisterStartupTypes();

}  // namespace morvex
