#pragma once
// The game's composition root. The app builds a World (windowed or headless)
// and hands it to BuildGame to be filled with the game; the test harness calls
// RegisterGameTypes once so content can name the game's components.

namespace engine {
class World;
}

namespace morvex {

// Registers the engine's and every game folder's component types, bases
// first. Calling it again changes nothing.
void RegisterGameTypes();

void BuildGame(engine::World& world);

}  // namespace morvex
