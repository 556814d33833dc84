#pragma once
// The director's run start on the manual clock: the portals world
// (PortalWorld: roster, hub, portals manager, pooled portal and orb, the
// Plains destination) with the director, the run manager (the pooled portal
// as its gate portal), the camera, fades, videos and the global switches.
// The hub is the menu world and the current one; the run has two phases on
// the Plains (waves 1-3 and 4-5, each with its rules) and the main player a
// profile record.

#include <memory>
#include <string>

#include "engine/content/SceneLoading.h"
#include "game/core/GameParameters.h"
#include "game/presentation/CameraManager.h"
#include "game/runs/GameDirector.h"
#include "game/runs/GeneratorRules.h"
#include "game/runs/RunRegistries.h"
#include "game/story/CutsceneManager.h"
#include "game/story/VideoManager.h"
#include "tests/game/runs/PortalWorld.h"

namespace morvex::test {

struct StartWorld : PortalWorld {
    GameParameters* parameters = world.CreateObject("Android")->AddComponent<GameParameters>();
    CameraManager* camera = world.CreateObject("Camera")->AddComponent<CameraManager>();
    CutsceneManager* fades = world.CreateObject("Fades")->AddComponent<CutsceneManager>();
    VideoManager* videos = world.CreateObject("Videos")->AddComponent<VideoManager>();
    GameDirector* director = world.CreateObject("GameDirector")->AddComponent<GameDirector>();
    RunManager* runs = MakeRuns();
    GeneratorRules* first = MakeRules(700101);
    GeneratorRules* second = MakeRules(700102);
    std::shared_ptr<GameRun> run = std::make_shared<GameRun>();
    double gameStartedAt = -1;
    std::string videoPlayed;
    double videoStartedAt = -1;

    StartWorld() {
        hub->environmentName = "Portal";
        game->menuLevel = hub;
        destination->id = 10002;
        destination->environmentName = "PlainsEnv";
        Buildable("PlainsGahlro", destinationLevel);
        Buildable("PlainsEnv");
        destination->type = GameWorld::Type::Ground;
        WorldsList::worlds.emplace_back(destination);
        AddPhase(900101, 700101, 3);
        AddPhase(900102, 700102, 2);
        run->id = 510001;
        run->phases.Loaded();
        run->Loaded();
        runs->run = run;
        Ready();
        Main()->data = std::make_shared<ProfileData>();
        game->onGameStart.Add(nullptr, "t", [this] {
            if (gameStartedAt < 0) gameStartedAt = engine::Time::GameTime();
        });
        videos->onVideoStart.Add(nullptr, "t", [this](const Video* v) {
            videoPlayed = v->clip;
            videoStartedAt = engine::Time::GameTime();
        });
    }
    // A scene built in code with its scene marker, which names the level
    // manager (kept outside the scene) as the scene's.
    static void Buildable(const std::string& name, LevelManager* manager = nullptr) {
        engine::Ref<LevelManager> ref(manager);
        engine::SceneLoading::RegisterBuilder(name, [name, ref](engine::World& world, engine::Scene& scene) {
            auto* info = world.CreateObject(name, &scene)->AddComponent<SceneInfo>();
            info->sceneName = name;
            info->levelManager = ref;
            return true;
        });
    }
    RunManager* MakeRuns() {
        engine::Object* o = world.CreateObject("Runs");
        o->SetActive(false);
        auto* r = o->AddComponent<RunManager>();
        r->director = director;
        r->gatePortalPrefab = r->basePortalPrefab = portalPrefab;
        o->SetActive(true);
        return r;
    }
    GeneratorRules* MakeRules(int id) {
        auto* r = world.CreateObject("Rules" + std::to_string(id))->AddComponent<GeneratorRules>();
        r->id = id;
        r->waveDuration = 20;
        RulesList::rules.emplace_back(r);
        return r;
    }
    void AddPhase(int id, int rulesId, int length) {
        RunPhases::Phase p;
        p.id = id;
        p.worldId = 10002;
        p.rulesId = rulesId;
        p.length = length;
        run->phases.Add(p);
    }
    // The gate portal of the hub, leading to the run's world as the hub's intro leaves it.
    Portal* Gate() {
        runs->SpawnGatePortal(nullptr);
        runs->DisplayPortal();
        return runs->currentPortal.Get();
    }
    static Video Clip(const std::string& name, float seconds) {
        Video v;
        v.clip = name;
        v.frameRate = 24;
        v.frameCount = static_cast<int>(seconds * 24);
        return v;
    }
    double Now() const { return engine::Time::GameTime(); }
    float GuiAlpha() { return fades->Layer(CutsceneManager::Screen::GUI).color.a; }
};

}  // namespace morvex::test
