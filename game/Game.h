#pragma once
// The game's composition root. The app builds a World (windowed or headless)
// and hands it to BuildGame to be filled with the game; the test harness calls
// RegisterGameTypes once so content can name the game's components.

#include <memory>

namespace engine {
class AsyncOperation;
class World;
}  // namespace engine

namespace morvex {

// Registers the engine's and every game folder's component types, bases
// first. Calling it again changes nothing.
void RegisterGameTypes();

// How the start-up stands, for the app's loop. Failed once the first scene
// ("System") has ended without loading: nothing else starts, so the app ends
// the run instead of stepping an empty world.
class GameStart {
public:
    GameStart() = default;
    explicit GameStart(std::shared_ptr<const engine::AsyncOperation> firstScene) : firstScene_(std::move(firstScene)) {}
    bool Failed() const;

private:
    std::shared_ptr<const engine::AsyncOperation> firstScene_;
};

// `firstScene` other than "System": a world scene opened on its own, as a
// tester opens one for a play-test.
GameStart BuildGame(engine::World& world, const char* firstScene = "System");

}  // namespace morvex
