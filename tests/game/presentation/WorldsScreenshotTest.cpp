// The Temple and the sky in play, drawn by the GL backend: each world opened
// alone with the play-test keys, a wave running, and the picture is a place.
// The Temple shows its warm floor under the walking line, the gold sun over
// the altar and its warm columns; the sky its blue between the islands, the
// green of the island the character stands on and the white cloud sea
// below. The character's robe is there in both. Set MORVEX_SCREENSHOT_DIR to
// keep the frames ("world_temple.png", "world_sky.png").

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/Image.h"
#include "engine/storage/SettingsStore.h"
#include "game/actors/Entity.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/LevelCamera.h"
#include "game/runs/GameWorld.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"
#include "tests/support/Brightness.h"
#include "tests/support/GlTestDevice.h"
#include "tests/support/GlVideoDriver.h"
#include "tests/support/LeakCheck.h"
#include "tests/support/game/HeadlessGame.h"
#include "tests/support/game/RobePixels.h"

namespace morvex {
namespace {

using engine::Color;
using engine::Vector3;

using engine::test::Brightness;
bool Warm(Color c) { return c.r > 0.35f && c.r > c.g && c.g > c.b; }
bool Gold(Color c) { return c.r > 0.75f && c.g > 0.45f && c.b < 0.5f; }
bool Blue(Color c) { return c.b > 0.55f && c.b > c.r + 0.15f; }
bool Green(Color c) { return c.g > 0.4f && c.g > c.r + 0.1f && c.g > c.b; }
bool White(Color c) { return Brightness(c) > 0.85f; }

struct Region {
    const char* what;
    Vector3 from, to;  // world corners
    std::function<bool(Color)> looks;
    float share;  // of the samples that must look so
};

struct Case {
    const char* file;
    const char* scene;
    int runId, worldId, startWave;
    std::vector<Region> regions;
};

TEST(WorldsScreenshot, TheTempleAndTheSkyInAWaveLookLikePlaces) {
    engine::test::PauseLeakCheck();
    const Case cases[] = {
        {"world_temple.png", "Temple", 6352885, 10003, 6,
         {{"the floor's warm slabs", {-7, -0.35f, 0}, {7, -0.15f, 0}, Warm, 0.8f},
          {"the sun over the altar", {-0.3f, 3.6f, 0}, {0.3f, 4.2f, 0}, Gold, 0.6f},
          {"the inner columns' warm stone", {-3.3f, 2.6f, 0}, {-2.7f, 3.6f, 0}, Warm, 0.6f}}},
        {"world_sky.png", "Sky", 510002, 10004, 1,
         {{"the blue between the islands", {0.5f, 1.5f, 0}, {3, 2.5f, 0}, Blue, 0.6f},
          {"the grass of the middle island", {-0.8f, -0.2f, 0}, {0.8f, -0.05f, 0}, Green, 0.4f},  // the hero and the monsters at him stand on it
          {"the cloud sea below", {-3, -4.4f, 0}, {3, -4.0f, 0}, White, 0.6f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        std::unique_ptr<engine::GlRenderDevice> device = engine::test::CreateHiddenGlTestDevice(640, 360);
        if (!device) {
            engine::test::ResumeLeakCheck();
            GTEST_SKIP() << "no OpenGL 3.3 context on this machine";
        }
        engine::test::HeadlessGame game(std::move(device), c.scene);
        engine::SettingsStore::SetInt("Playtest", 1);
        engine::SettingsStore::SetInt("PlaytestRunId", c.runId);
        engine::SettingsStore::SetInt("PlaytestWorldId", c.worldId);
        engine::SettingsStore::SetInt("PlaytestStartWave", c.startWave);
        SpawnGenerator* generator = nullptr;
        for (int frame = 0; frame < 60 * 40; ++frame) {
            game.Step();
            generator = SpawnManager::HasInstance() ? SpawnManager::Instance()->currentGenerator.Get() : nullptr;
            if (generator && generator->state == SpawnGenerator::State::Spawning && generator->waveTime > 3) break;
        }
        ASSERT_NE(generator, nullptr);
        ASSERT_EQ(generator->state, SpawnGenerator::State::Spawning) << "a wave runs";
        ASSERT_EQ(GameManager::Instance()->currentWorld->id, c.worldId);

        const char* dir = std::getenv("MORVEX_SCREENSHOT_DIR");
        const std::string path = (dir && *dir ? std::string(dir) : game.w.dataDir.Path().string()) + "/" + c.file;
        ASSERT_TRUE(game.pipeline->SaveScreenshot(path));
        const engine::Image shot = engine::Image::LoadPng(path);
        ASSERT_EQ(shot.Width(), 640);
        engine::Camera* camera = CameraManager::Instance()->gameCamera->mainCamera.Get();
        ASSERT_NE(camera, nullptr);
        auto at = [&](Vector3 world) {
            const Vector3 s = camera->WorldToScreenPoint(world);
            return shot.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
        };

        int lit = 0;
        for (int y = 0; y < 360; y += 8)
            for (int x = 0; x < 640; x += 8) lit += Brightness(shot.GetPixel(x, y)) > 0.08f;
        EXPECT_GT(lit, 80 * 45 * 3 / 4) << "no empty screen: most of it drawn";
        for (const Region& r : c.regions) {
            int good = 0, samples = 0;
            for (int i = 0; i <= 8; ++i)
                for (int j = 0; j <= 4; ++j) {
                    const Vector3 p{r.from.x + (r.to.x - r.from.x) * static_cast<float>(i) / 8,
                                    r.from.y + (r.to.y - r.from.y) * static_cast<float>(j) / 4, 0};
                    good += r.looks(at(p));
                    ++samples;
                }
            EXPECT_GE(good, r.share * static_cast<float>(samples)) << r.what;
        }
        Entity* character = PlayerManager::Instance()->mainPlayer->entity.Get();
        ASSERT_NE(character, nullptr);
        const Vector3 body = character->CenterPoint()->GetTransform().Position();
        const int robe = test::RobePixelsAround(body, at);
        EXPECT_GT(robe, 10) << "the character's robe";
    }
    engine::test::ResumeLeakCheck();
}

}  // namespace
}  // namespace morvex
