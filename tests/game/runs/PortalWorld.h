#pragma once
// Portals on the manual clock: the player world (PlayerWorld: roster, hub
// with a player spawn point) with the portals manager, a pooled portal
// template (darkness gauge, ring, interior and spiral with their own
// materials), a pooled player orb and a destination world whose level lists
// one player spawn point and counts as loaded.

#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/DarknessManager.h"
#include "game/actors/Orb.h"
#include "game/actors/OrbTrajectory.h"
#include "game/base/Recyclable.h"
#include "game/core/SceneInfo.h"
#include "game/runs/Portal.h"
#include "game/runs/PortalsManager.h"
#include "tests/game/player/PlayerWorld.h"

namespace morvex::test {

struct PortalWorld : PlayerWorld {
    PortalsManager* portals = world.CreateObject("Portals")->AddComponent<PortalsManager>();
    RecyclableEntity* portalPrefab = MakePortal();
    engine::Object* orb = MakeOrb();
    LevelManager* destinationLevel = world.CreateObject("PlainsLevel")->AddComponent<LevelManager>();
    GameWorld* destination = MakeDestination();

    RecyclableEntity* MakePortal() {
        RecyclableEntity* prefab = Monster("Portal", [this](Entity& e) {
            engine::Object* o = e.GetObject();
            o->tag = "Portal";
            auto* gauge = o->AddComponent<DarknessManager>();
            gauge->baseMax = 1;
            gauge->amount = 1;
            gauge->killedWhenDepleted = false;
            auto* portal = o->AddComponent<Portal>();
            portal->interior = Part(*o, "Interior");
            portal->spiral = Part(*o, "Spiral");
            portal->circle = world.CreateChild(*o, "Circle")->AddComponent<engine::SpriteRenderer>();
            portal->haloFX = world.CreateChild(*o, "Halo")->AddComponent<engine::SpriteRenderer>();
            portal->selectedTint = {1, 0, 0, 1};
        });
        portals->portalPrefab = prefab;
        return prefab;
    }
    engine::MeshRenderer* Part(engine::Object& parent, const std::string& name) {
        auto* r = world.CreateChild(parent, name)->AddComponent<engine::MeshRenderer>();
        r->sharedMaterial = std::make_shared<engine::Material>();
        return r;
    }
    engine::Object* MakeOrb() {
        engine::Object* o = world.CreateObject("DudozOrb");
        o->SetActive(false);
        o->AddComponent<Recyclable>()->recyclerBinInstancesToPreallocate = 2;
        o->AddComponent<OrbSimpleTrajectory>();  // no curves: it waits out its flight time in place
        o->AddComponent<Orb>();
        portals->dudozOrb = o;
        return o;
    }
    GameWorld* MakeDestination() {
        auto* w = world.CreateObject("Plains")->AddComponent<GameWorld>();
        w->_levelName = "PlainsGahlro";
        w->portalColor = {0.2f, 0.4f, 1, 1};
        w->manager = destinationLevel;
        SpawnPoint* point = Point("PlainsPoint", SpawnPoint::Type::Any, SpawnPoint::Side::Any, {4, 1, 0});
        point->GetObject()->tag = "PlayerSpawnPoint";
        point->GetObject()->GetTransform().SetPosition({4, 1, 0});
        destinationLevel->spawnPoints.emplace_back(point);
        auto* scene = world.CreateObject("PlainsScene")->AddComponent<SceneInfo>();
        scene->sceneName = "PlainsGahlro";
        w->scene = scene;
        return w;
    }
    Portal* Open(GameWorld* to) { return portals->GeneratePortal({0, 2, 0}, to); }
    // The main player in the game, in the hub.
    Entity* Ready() {
        ConnectAll();
        roster->activePlayers.resize(1);
        return SpawnMain();
    }
    static engine::Material& Interior(Portal* p) { return *p->InteriorMaterial(); }
    static engine::Material& Spiral(Portal* p) { return *p->SpiralMaterial(); }
};

}  // namespace morvex::test
