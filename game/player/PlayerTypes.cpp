#include "game/player/PlayerTypes.h"

#include "engine/core/Fields.h"
#include "game/player/PlayerControls.h"
#include "game/player/PlayerManager.h"

namespace morvex {

void RegisterPlayerTypes() {
    engine::RegisterType<PlayerControls>("PlayerControls");
    engine::RegisterType<PlayerManager>("PlayerManager");
}

}  // namespace morvex
