#include "game/core/Game.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace morvex {

void BuildGame(engine::World& /*world*/) {
    engine::Log::Info("Morvex starting");
}

}  // namespace morvex
