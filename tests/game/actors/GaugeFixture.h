#pragma once
// The gauges' fixture: an entity object (Entity, NavMover and its gauges) on
// the manual clock, a game manager when the test needs a game state, and a
// recorder of a gauge's events.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/actors/Damage.h"
#include "game/actors/Entity.h"
#include "game/actors/GaugeManager.h"
#include "game/ai/NavMover.h"
#include "game/core/GameManager.h"
#include "tests/support/TestWorld.h"

namespace morvex::test {

constexpr double kFrame = 1.0 / 64;

class GaugeTest : public ::testing::Test {
protected:
    // An entity object holding what `addGauges` puts on it, woken only once
    // everything is there and then reset, as the pool hands an entity out.
    Entity* MakeEntity(const std::function<void(engine::Object&)>& addGauges) {
        engine::Object* o = w.world.CreateObject("Creeper");
        o->SetActive(false);
        auto* entity = o->AddComponent<Entity>();
        o->AddComponent<NavMover>();
        entity->centerPoint = o;
        addGauges(*o);
        o->SetActive(true);
        entity->Reset();
        return entity;
    }

    // A gauge named "Health" on a gauge's usual settings, before it wakes.
    static GaugeManager* AddGauge(engine::Object& o, float max, float amount, const char* name = "Health") {
        auto* gauge = o.AddComponent<GaugeManager>();
        gauge->gaugeName = name;
        gauge->baseMax = max;
        gauge->amount = amount;
        return gauge;
    }

    // One gauge on a new entity; `tune` runs before it wakes.
    GaugeManager* MakeGauge(float max, float amount, const std::function<void(GaugeManager&)>& tune = {}) {
        GaugeManager* gauge = nullptr;
        entity = MakeEntity([&](engine::Object& o) {
            gauge = AddGauge(o, max, amount);
            if (tune) tune(*gauge);
        });
        return gauge;
    }

    GameManager* StartGame(GameState state = GameState::Play) {
        game = w.world.CreateObject("GameManager")->AddComponent<GameManager>();
        game->SetState(state);
        return game;
    }

    bool HasFact(const char* fact) { return entity->CurrentState().HasKey(fact); }

    engine::test::TestWorld w;
    GameManager* game = nullptr;
    Entity* entity = nullptr;
};

// Every event of one gauge, in order, as short lines ("decreased 0.20").
struct GaugeEvents {
    explicit GaugeEvents(GaugeManager& g) {
        g.onUpdate.Add(nullptr, "record", [this](GaugeManager*, float previous) { Add("update", previous); });
        g.onIncreased.Add(nullptr, "record", [this](GaugeManager*, float gained) { Add("increased", gained); });
        g.onDecreased.Add(nullptr, "record", [this](GaugeManager*, float lost) { Add("decreased", lost); });
        g.onDepleted.Add(nullptr, "record", [this](GaugeManager*) { lines.push_back("depleted"); });
        g.onFull.Add(nullptr, "record", [this](GaugeManager*) { lines.push_back("full"); });
        g.onApplyDamage.Add(nullptr, "record", [this](GaugeManager*, const Damage&, float scaled) { Add("damage", scaled); });
        g.onLock.Add(nullptr, "record", [this](GaugeManager*) { lines.push_back("lock"); });
        g.onUnlock.Add(nullptr, "record", [this](GaugeManager*) { lines.push_back("unlock"); });
        g.onFailToReserve.Add(nullptr, "record", [this](GaugeManager*) { lines.push_back("refused"); });
    }
    void Add(const char* what, float value) {
        char text[64];
        std::snprintf(text, sizeof text, "%s %.2f", what, value);
        lines.emplace_back(text);
    }
    std::vector<std::string> lines;
};

using Lines = std::vector<std::string>;

}  // namespace morvex::test
