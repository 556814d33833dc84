#pragma once
// A small world for light beam meshes: beams built in code with their four
// models, static obstacles on the "Obstacle" layer, and a journal of the
// mesh's events (the beam object and its collider listen to them in play).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/LightBeamMesh.h"
#include "game/player/LightBeamModel.h"
#include "tests/support/TestWorld.h"

namespace morvex::test {

// One ray, no fan: the beam tests' numbers are worked out by hand from these.
inline void Plain(LightBeamModel& m) {
    m.rays = 1;
    m.baseWidth = 1;
    m.absoluteWidth = 1;
    m.maxDistance = 2;
    m.innerBorders = 0.1f;
    m.outerBorders = 0.05f;
    m.borderTop = 0.2f;
    m.borderBottom = 0.1f;
}

struct LightBeamWorld {
    static constexpr double kFrame = 1.0 / 64;

    // What the mesh told its listeners during the last frames.
    struct Journal {
        int generated = 0;
        std::vector<engine::Vector3> straight;  // the last onMeshUpdate's vertices
        std::vector<float> angles;              // onMeshApplyAngle
        int hits = 0;                           // onObstructionHit
        int willRender = 0;
    };

    LightBeamWorld() {
        engine::PhysicsLayers::Load(nlohmann::json{{"layers", {{"Default", 0}, {"Obstacle", 9}}}});
    }

    // A beam at `at` turned `heading` degrees (0: pointing up), its models set by `configure`.
    LightBeamMesh* Beam(const std::string& name, engine::Vector2 at, float heading,
                        const std::function<void(LightBeamModel&)>& configure = {}, int columns = 5, int rows = 4) {
        engine::Object* o = w.world.CreateObject(name);
        o->SetActive(false);
        o->GetTransform().SetLocalPosition({at.x, at.y, 0});
        o->GetTransform().SetLocalEulerAngles({0, 0, heading});
        auto* renderer = o->AddComponent<engine::MeshRenderer>();
        auto* mesh = o->AddComponent<LightBeamMesh>();
        mesh->columns = columns;
        mesh->rows = rows;
        mesh->meshRenderer = renderer;
        mesh->tip = w.world.CreateChild(*o, "Tip");
        LightBeamModel* models[4];
        for (auto*& m : models) {
            m = w.world.CreateChild(*o, "Model")->AddComponent<LightBeamModel>();
            m->lightBeamMesh = mesh;
            m->obstructionMask = {"Obstacle"};
            if (configure) configure(*m);
        }
        mesh->startModel = models[0];
        mesh->currentModel = models[1];
        mesh->previousModel = models[2];
        mesh->targetModel = models[3];
        Journal& j = journals.emplace_back(std::make_unique<Journal>()).operator*();
        mesh->onMeshGenerate.Add(nullptr, "journal", [&j](int, int, int) { ++j.generated; });
        mesh->onMeshUpdate.Add(nullptr, "journal", [&j](const std::vector<engine::Vector3>& v, int, int, int) { j.straight = v; });
        mesh->onMeshApplyAngle.Add(nullptr, "journal", [&j](float a) { j.angles.push_back(a); });
        mesh->onObstructionHit.Add(nullptr, "journal", [&j](LightBeamMesh*, const engine::RaycastHit2D&) { ++j.hits; });
        mesh->onWillRender.Add(nullptr, "journal", [&j](LightBeamMesh*) { ++j.willRender; });
        o->SetActive(true);
        return mesh;
    }
    Journal& JournalOf(size_t beam) { return *journals[beam]; }

    // A static box on the "Obstacle" layer.
    engine::Object* Obstacle(engine::Vector2 at, engine::Vector2 size) {
        engine::Object* o = w.world.CreateObject("Obstacle");
        o->layer = engine::PhysicsLayers::NameToLayer("Obstacle");
        o->GetTransform().SetLocalPosition({at.x, at.y, 0});
        o->AddComponent<engine::BoxCollider2D>()->SetSize(size);
        return o;
    }

    void Frames(int n = 1) { w.Step(kFrame, n); }

    engine::test::TestWorld w;
    std::vector<std::unique_ptr<Journal>> journals;
};

}  // namespace morvex::test
