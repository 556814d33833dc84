#pragma once
// A world on the manual clock with what the game camera works with: a game
// manager, a current world whose environment level holds a camera rig
// (root / camera transform / main camera), the camera manager, and a player
// the camera can follow. The null render device gives the cameras a screen.

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "game/core/GameManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraSources.h"
#include "game/presentation/CameraWorld.h"
#include "game/presentation/LevelCamera.h"
#include "game/runs/GameWorld.h"
#include "game/runs/LevelManager.h"
#include "tests/support/TestWorld.h"

namespace morvex::test {

constexpr double kFrame = 1.0 / 64;

// A player's character as the camera sees it, set by hand.
class FakePlayer : public CameraPlayer {
public:
    bool HasEntity() const override { return hasEntity; }
    bool FreeMovement() const override { return flying; }
    engine::Vector3 CenterPoint() const override { return center; }
    float UnscaledSpeed() const override { return speed; }

    bool hasEntity = true;
    bool flying = true;
    engine::Vector3 center{0, 0, 0};
    float speed = 0;
};

class CameraTestWorld : public ::testing::Test {
protected:
    CameraTestWorld() : device(1920, 1080), pipeline(w.world, device) {}

    void SetUp() override {
        engine::Object* gm = w.world.CreateObject("GameManager");
        game = gm->AddComponent<GameManager>();

        engine::Object* level = w.world.CreateObject("Level");
        world = level->AddComponent<GameWorld>();
        env = level->AddComponent<LevelManager>();
        world->envManager = env;
        world->keepCameraInBounds = true;

        cameraRoot = w.world.CreateObject("CameraRoot");
        cameraObject = w.world.CreateChild(*cameraRoot, "CameraTransform");
        engine::Object* mainObject = w.world.CreateChild(*cameraObject, "MainCamera");
        mainCamera = mainObject->AddComponent<engine::Camera>();
        engine::Object* rigObject = w.world.CreateObject("Rig");
        rig = rigObject->AddComponent<LevelCamera>();
        rig->cameraTransform = cameraObject;
        rig->mainCamera = mainCamera;
        rig->sceneCameras.push_back(mainCamera);
        env->camera = rig;

        CameraWorld::currentWorldSource = [this]() -> GameWorld* { return worldIsCurrent ? world : nullptr; };

        engine::Object* managerObject = w.world.CreateObject("CameraManager");
        cameras = managerObject->AddComponent<CameraManager>();
        cameras->SetGameCamera(rig);
    }

    // The roster with `count` connected, active and living players; the
    // first is `player`.
    void InstallPlayers(int count = 1) {
        playerCount = count;
        CameraSources::playerRosterExists = [] { return true; };
        CameraSources::mainPlayer = [this] { return std::static_pointer_cast<CameraPlayer>(player); };
        CameraSources::firstActivePlayer = [this] { return std::static_pointer_cast<CameraPlayer>(player); };
        CameraSources::activePlayersCount = [this] { return playerCount; };
        CameraSources::connectedPlayersCount = [this] { return playerCount; };
        CameraSources::alivePlayerPositions = [this](std::vector<engine::Vector3>& out) {
            for (int i = 0; i < playerCount; ++i) out.push_back(player->center + engine::Vector3(2.0f * i, 0, 0));
        };
    }

    void Step(int frames = 1) { w.Step(kFrame, frames); }
    engine::Vector3 Shown() const { return cameraObject->GetTransform().LocalPosition(); }

    engine::test::TestWorld w;
    engine::NullRenderDevice device;
    engine::RenderPipeline pipeline;
    GameManager* game = nullptr;
    GameWorld* world = nullptr;
    LevelManager* env = nullptr;
    engine::Object* cameraRoot = nullptr;
    engine::Object* cameraObject = nullptr;
    engine::Camera* mainCamera = nullptr;
    LevelCamera* rig = nullptr;
    CameraManager* cameras = nullptr;
    bool worldIsCurrent = true;
    int playerCount = 0;
    std::shared_ptr<FakePlayer> player = std::make_shared<FakePlayer>();
};

}  // namespace morvex::test
