#pragma once
// Players on the manual clock: the spawn world (SpawnWorld) with a scripted
// controller-input service, a current world whose level lists one spawn
// point tagged "PlayerSpawnPoint", a pooled character template with an
// upgrades holder, and the roster with four players (index 0 the main one).

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/input/InputStack.h"
#include "game/actors/EntityUpgrades.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/runs/GameWorld.h"
#include "game/runs/LevelManager.h"
#include "game/runs/RunManager.h"
#include "tests/game/actors/SpawnWorld.h"

namespace morvex::test {

struct PlayerWorld : SpawnWorld {
    std::unique_ptr<engine::input::InputStack> input =
        engine::input::InputStack::Scripted(world, engine::Content::Root() / "input");
    LevelManager* level = world.CreateObject("Level")->AddComponent<LevelManager>();
    GameWorld* hub = MakeWorld();
    RecyclableEntity* character = Monster("Dudoz", [](Entity& e) {
        e.tags = {"Player"};
        e.enemiesTags = {"Enemy"};
        e.GetObject()->tag = "Player";
        e.GetObject()->AddComponent<EntityUpgrades>();
    });
    SpawnPoint* point = PlayerPoint("PlayerSpawnPoint", {1, 0, 0});
    PlayerManager* roster = MakeRoster(4);

    GameWorld* MakeWorld() {
        auto* w = world.CreateObject("Hub")->AddComponent<GameWorld>();
        w->manager = level;
        game->currentWorld = w;
        return w;
    }
    // A spawn point tagged "PlayerSpawnPoint", listed by the level.
    SpawnPoint* PlayerPoint(const std::string& name, engine::Vector3 at) {
        SpawnPoint* p = Point(name, SpawnPoint::Type::Any, SpawnPoint::Side::Any, at);
        p->GetObject()->tag = "PlayerSpawnPoint";
        level->spawnPoints.emplace_back(p);
        return p;
    }
    PlayerManager* MakeRoster(int count) {
        engine::Object* o = world.CreateObject("Players");
        o->SetActive(false);
        auto* r = o->AddComponent<PlayerManager>();
        for (int i = 0; i < count; ++i) {
            auto* p = world.CreateChild(*o, "Player" + std::to_string(i + 1))->AddComponent<Player>();
            p->entityPrefab = character;
            r->players.emplace_back(p);
        }
        r->mainPlayer = r->players.front();
        o->SetActive(true);
        return r;
    }
    Player* At(size_t index) const { return roster->players[index].Get(); }
    Player* Main() const { return roster->mainPlayer.Get(); }
    // The main player's entity spawned on the point, or none.
    Entity* SpawnMain() {
        Main()->Spawn(point);
        return Main()->entity.Get();
    }
    // Every player of the roster connected and active.
    void ConnectAll() {
        roster->connectedPlayers = roster->players;
        roster->UpdateActivePlayers();
    }
    GameRun& Run() {
        RunManager* runs = RunManager::Instance();
        if (!runs->run) runs->run = std::make_shared<GameRun>();
        return *runs->run;
    }
};

}  // namespace morvex::test
