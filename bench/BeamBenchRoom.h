#pragma once
// What the beam benchmarks share: a room of eight walls on the "Obstacle"
// layer round the origin, which cuts about half of a beam's rays, and a
// beam object built as the template has it (renderer, mesh, its four
// models), left inactive for the caller to complete.

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/LightBeamMesh.h"
#include "game/player/LightBeamModel.h"

inline void BuildBeamRoom(engine::World& world) {
    engine::PhysicsLayers::Load(nlohmann::json{{"layers", {{"Default", 0}, {"Obstacle", 9}}}});
    for (int i = 0; i < 8; ++i) {
        engine::Object* wall = world.CreateObject("Wall");
        wall->layer = 9;
        const float x = -3.5f + static_cast<float>(i);
        wall->GetTransform().SetLocalPosition({x, 2.5f + 1.5f * static_cast<float>(i % 3), 0});
        wall->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.3f});
    }
}

// An inactive object "Beam" with a mesh of `rays` rays at the given grid.
inline morvex::LightBeamMesh* BuildBeamMesh(engine::World& world, int rays, int columns = 5, int rows = 4) {
    engine::Object* o = world.CreateObject("Beam");
    o->SetActive(false);
    auto* renderer = o->AddComponent<engine::MeshRenderer>();
    auto* mesh = o->AddComponent<morvex::LightBeamMesh>();
    mesh->columns = columns;
    mesh->rows = rows;
    mesh->meshRenderer = renderer;
    morvex::LightBeamModel* models[4];
    for (auto*& m : models) {
        m = world.CreateChild(*o, "Model")->AddComponent<morvex::LightBeamModel>();
        m->rays = rays;
        m->baseWidth = 1.5f;
        m->angle = 40;
        m->maxDistance = 8;
        m->borderTop = 0.3f;
        m->borderBottom = 0.12f;
        m->obstructionMask = {"Obstacle"};
    }
    mesh->startModel = models[0];
    mesh->currentModel = models[1];
    mesh->previousModel = models[2];
    mesh->targetModel = models[3];
    return mesh;
}
