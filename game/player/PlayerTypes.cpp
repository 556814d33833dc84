#include "game/player/PlayerTypes.h"

#include "engine/core/Fields.h"
#include "game/player/PlayerControls.h"

namespace morvex {

void RegisterPlayerTypes() { engine::RegisterType<PlayerControls>("PlayerControls"); }

}  // namespace morvex
