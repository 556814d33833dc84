#pragma once
// The smallest world an entity needs: sounds (null device), a game manager in
// Play, and entities built the way templates build them: a body, a mover, an
// animator running a small controller with the entity's vocabulary, a health
// gauge and a centre point.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/content/Resources.h"
#include "engine/physics/BoxCollider3D.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/Entity.h"
#include "game/actors/HealthManager.h"
#include "game/ai/NavMap.h"
#include "game/ai/NavMover.h"
#include "game/base/Recycler.h"
#include "game/core/RecyclableEntity.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "tests/game/presentation/SoundWorld.h"

namespace morvex::test {

// States of the entity's vocabulary; "Despawn" ends with its DespawnEvent.
// A pending "Spawn" is taken before "Despawn", so a life spawned and ended
// in one frame still plays its despawn to the end.
inline std::shared_ptr<const engine::AnimatorController> EntityController() {
    static const char* text = R"({
      "name": "TestEntity",
      "parameters": [
        {"name": "Spawn", "type": "trigger"}, {"name": "Despawn", "type": "trigger"},
        {"name": "Die", "type": "trigger"}, {"name": "Hurt", "type": "trigger"},
        {"name": "Wake", "type": "trigger"},
        {"name": "Attacked", "type": "float"}, {"name": "TimeScale", "type": "float"},
        {"name": "MoveScale", "type": "float"}, {"name": "Angle", "type": "float"},
        {"name": "State", "type": "int"}, {"name": "Frozen", "type": "bool"},
        {"name": "EnterState", "type": "trigger"}, {"name": "StateScale", "type": "float"}
      ],
      "layers": [{
        "name": "Base Layer", "default": "Idle",
        "states": [
          {"name": "Idle", "length": 1, "loop": true}, {"name": "Spawn", "length": 0.5}, {"name": "Move", "length": 1, "loop": true},
          {"name": "Attack", "length": 0.5}, {"name": "Hurt", "length": 0.25}, {"name": "Stun", "length": 1, "loop": true},
          {"name": "StunStop", "length": 0.5}, {"name": "Die", "length": 1}, {"name": "Locked", "length": 1, "loop": true},
          {"name": "Repel", "length": 0.25}, {"name": "Fall", "length": 1, "loop": true}, {"name": "Crash", "length": 1},
          {"name": "Despawn", "length": 0.5,
           "events": [{"time": 0.5, "method": "AnimationEvent", "string": "DespawnEvent"}]}
        ],
        "transitions": [
          {"any": true, "to": "Spawn", "conditions": [{"parameter": "Spawn"}]},
          {"any": true, "to": "Despawn", "toSelf": false, "conditions": [{"parameter": "Despawn"}]},
          {"from": "Spawn", "to": "Idle", "exitTime": 1}
        ]
      }]
    })";
    static auto controller = engine::AnimatorController::FromJson(nlohmann::json::parse(text), "TestEntity");
    return controller;
}

struct EntityWorld {
    SoundWorld sw;
    engine::World& world = sw.w.world;
    GameManager* game = MakeGame();

    GameManager* MakeGame() {
        auto* g = world.CreateObject("GameManager")->AddComponent<GameManager>();
        g->SetState(GameState::Play);
        return g;
    }

    // An entity as content makes it; active unless told otherwise.
    Entity* Make(const std::string& name, bool active = true, const std::string& tag = "Enemy") {
        engine::Object* o = world.CreateObject(name);
        o->SetActive(false);
        o->tag = tag;
        auto* rb = o->AddComponent<engine::Rigidbody3D>();
        rb->SetBodyType(engine::BodyType::Kinematic);
        rb->SetGravityScale(0);  // the entity brings its own gravity
        auto* ground = o->AddComponent<engine::BoxCollider3D>();
        ground->SetSize({0.5f, 0.5f, 0.5f});
        ground->SetCenter({0, 0.25f, 0});
        ground->SetTrigger(true);
        ground->SetEnabled(false);
        o->AddComponent<NavMover>();
        o->AddComponent<engine::Animator>()->SetController(EntityController());
        auto* health = o->AddComponent<HealthManager>();
        health->baseMax = 1;
        health->amount = 1;
        auto* e = o->AddComponent<Entity>();
        e->centerPoint = world.CreateChild(*o, "Center");
        if (active) o->SetActive(true);
        return e;
    }

    // A fresh life, as the pool gives one.
    Entity* Spawned(const std::string& name, const std::string& tag = "Enemy") {
        Entity* e = Make(name, true, tag);
        e->Reset();
        e->Spawn();
        return e;
    }

    // A shipped template's entity from the pool at `at`; null (with a failure)
    // when the template does not load or logs an error on the way.
    Entity* SpawnShipped(const std::string& path, engine::Vector3 at = {0, 0, 0}) {
        engine::Object* t = engine::Resources::LoadTemplate(path);
        for (const auto& line : sw.w.log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
        if (!t) {
            ADD_FAILURE() << path << " does not load";
            return nullptr;
        }
        engine::Object* o = Recycler::Spawn(t->GetComponent<RecyclableEntity>(), at);
        return o ? o->GetComponent<Entity>() : nullptr;
    }

    // An inactive object to hang templates under: what hangs there stays out
    // of play until the pool copies it.
    engine::Object* MakeHolder() {
        engine::Object* h = world.CreateObject("(templates)");
        h->SetActive(false);
        return h;
    }

    // The main player's character: a fresh life of "Dudoz", tagged "Player"
    // against `enemiesTags`, placed at `at` when given, made `roster`'s main player.
    Entity* MakeMainPlayer(PlayerManager& roster, std::vector<std::string> enemiesTags, std::optional<engine::Vector3> at = {}) {
        Entity* p = Spawned("Dudoz", "Player");
        p->tags = {"Player"};
        p->enemiesTags = std::move(enemiesTags);
        if (at) p->GetTransform().SetPosition(*at);
        roster.mainPlayer->entity = p;
        return p;
    }

    NavMap* Map() {
        if (!map) map = world.CreateObject("Map")->AddComponent<NavMap>();
        return map;
    }
    void PutOnMap(Entity* e, engine::Vector3 at) {
        e->GetTransform().SetPosition(at);
        e->mover->SetMap(Map());
    }

    void Step(int frames = 1) { sw.w.Step(1.0 / 64, frames); }
    void StepSeconds(double s) { sw.w.StepSeconds(s); }

    NavMap* map = nullptr;
};

}  // namespace morvex::test
