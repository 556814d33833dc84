#pragma once
// The game's single start-up hook: the app builds a World (windowed or
// headless) and hands it here to be filled with the game.

namespace engine {
class World;
}

namespace morvex {

void BuildGame(engine::World& world);

}  // namespace morvex
