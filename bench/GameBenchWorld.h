#pragma once
// The world the game's benchmarks stand on: the game's types registered, one
// scene on a manual clock, a game manager in Play, and every static reset
// again when it goes, so one benchmark leaves nothing to the next.

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/Game.h"
#include "game/core/GameManager.h"

struct GameBenchWorld {
    engine::ManualClock clock;
    std::unique_ptr<engine::World> world;
    morvex::GameManager* game = nullptr;

    GameBenchWorld() {
        engine::Log::SetStderr(false);
        engine::Statics::ResetAll();
        morvex::RegisterGameTypes();
        world = std::make_unique<engine::World>(&clock);
        world->MakeCurrent();
        world->CreateScene("Bench");
        game = world->CreateObject("GameManager")->AddComponent<morvex::GameManager>();
        game->SetState(morvex::GameState::Play);
    }
    ~GameBenchWorld() {
        world.reset();
        engine::Statics::ResetAll();
        engine::Time::Reset();
    }
    // One frame of `dt` seconds on the manual clock.
    void Advance(double dt) {
        clock.Advance(dt);
        world->Step();
    }
};
