#pragma once
// What the end of a run reads in several places (the director's end, the run
// pages): the manager that exists (never one made on demand), the main
// player, its current run and that run's record in the profile, the menus
// and the run manager's end state. Each gives none (GameOver for the state)
// when a link is missing.

#include <memory>

#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/runs/GameDirector.h"
#include "game/runs/RunManager.h"
#include "game/ui/Menus.h"

namespace morvex::runend {

template <class T>
T* Find() {
    return T::HasInstance() ? T::Instance() : nullptr;
}

inline Player* MainPlayer() {
    PlayerManager* roster = Find<PlayerManager>();
    return roster ? roster->mainPlayer.Get() : nullptr;
}

inline GameRun* MainRun() {
    Player* main = MainPlayer();
    return main ? main->GetCurrentRun() : nullptr;
}

inline std::shared_ptr<ProfileData::RunStats> MainStats() {
    GameRun* run = MainRun();
    return run ? run->GetStats() : nullptr;
}

inline GameEndState EndState() {
    RunManager* runs = Find<RunManager>();
    return runs ? runs->gameEndState : GameEndState::GameOver;
}

// The director's page set, else the first active holder.
inline Menus* FindMenus() {
    if (GameManager* game = Find<GameManager>())
        if (GameDirector* director = game->director.Get())
            if (Menus* held = director->menus.Get()) return held;
    engine::World* world = engine::World::Current();
    return world ? world->FindObjectOfType<Menus>() : nullptr;
}

}  // namespace morvex::runend
