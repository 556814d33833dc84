#pragma once
// Any bytes as a wave rules table: read under a rules registry's object, or
// refused; a table that is read binds to a wave generator, listens to its
// end conditions for a wave (a few frames of play, its wave-end routine
// included) and stops. Whatever the bytes, nothing may crash or leak.

#include <string_view>

#include "game/core/GameManager.h"
#include "game/runs/GeneratorRules.h"
#include "game/runs/RunRegistries.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"
#include "tests/fuzz/FuzzWorld.h"

namespace fuzz {

inline void FuzzRulesTable(std::string_view bytes) {
    using namespace morvex;
    InFreshWorld([bytes](engine::World& world, engine::ManualClock& clock) {
        engine::Scene& scene = world.CreateScene("Fuzz");
        world.CreateObject("GameManager", &scene)->AddComponent<GameManager>()->SetState(GameState::Play);
        auto* spawns = world.CreateObject("Spawns", &scene)->AddComponent<SpawnManager>();
        auto* generator = world.CreateObject("Generator", &scene)->AddComponent<SpawnGenerator>();
        spawns->SetCurrentGenerator(generator);
        engine::Object* holder = world.CreateObject("Rules", &scene);
        GeneratorRules* rules = RulesList::ReadRulesTable(bytes, "tables/rules/fuzz.json", holder);
        if (!rules) return;  // refused
        rules->InitGenerator();
        rules->OnWaveStart(1);
        rules->CheckEndConditions();
        for (int frame = 0; frame < 4; ++frame) {
            clock.Advance(1.0 / 64);
            world.Step();
        }
        rules->Interrupt();
    });
}

}  // namespace fuzz
