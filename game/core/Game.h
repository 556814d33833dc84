#pragma once
// The game's single start-up hook: the app builds a World (windowed or
// headless) and hands it here to be filled with the game.

#include <memory>

namespace engine {
class AsyncOperation;
class World;
}  // namespace engine

namespace morvex {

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

GameStart BuildGame(engine::World& world);

}  // namespace morvex
