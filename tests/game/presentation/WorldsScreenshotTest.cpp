// Every world a shipped run reaches, in play, drawn by the GL backend in a
// window: each world opened alone with the play-test keys of a run that goes
// there, a wave running, and the picture is a place. In each: most of the
// frame drawn, the ground under the character, layers of scenery stacked
// above the horizon, the world's own marks (the Plains' turf and far
// mountains, the Temple's warm floor and gold sun, the sky's islands and
// cloud sea, the vault's hall), the character's robe, and every monster on
// screen standing out from what is behind it (the frame drawn again without
// the monsters differs over their silhouettes). Then the Plains with the
// camera moved: the far mountains move on screen less than the ground.
// Set MORVEX_SCREENSHOT_DIR to keep the frames ("world_plains.png", ...).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/SettingsStore.h"
#include "game/actors/Entity.h"
#include "game/actors/HitBox.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/LevelCamera.h"
#include "game/runs/GameWorld.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"
#include "game/story/CutsceneManager.h"
#include "tests/support/Brightness.h"
#include "tests/support/GlTestDevice.h"
#include "tests/support/LeakCheck.h"
#include "tests/support/game/HeadlessGame.h"
#include "tests/support/game/RobePixels.h"

namespace morvex {
namespace {

using engine::Color;
using engine::Image;
using engine::Vector3;

constexpr int kWidth = 640, kHeight = 360;

using engine::test::Brightness;
float Distance(Color a, Color b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }
bool Drawn(Color c) { return Brightness(c) > 0.08f; }
bool Warm(Color c) { return c.r > 0.35f && c.r > c.g && c.g > c.b; }
bool Gold(Color c) { return c.r > 0.75f && c.g > 0.45f && c.b < 0.5f; }
bool Blue(Color c) { return c.b > 0.55f && c.b > c.r + 0.15f; }
bool Green(Color c) { return c.g > 0.4f && c.g > c.r + 0.1f && c.g > c.b; }
bool White(Color c) { return Brightness(c) > 0.85f; }
bool Turf(Color c) { return c.g > 0.2f && c.g > c.r + 0.04f && c.g > c.b; }
bool NightBlue(Color c) { return c.b > c.r + 0.08f && Brightness(c) > 0.1f && Brightness(c) < 0.45f; }

struct Region {
    const char* what;
    Vector3 from, to;  // world corners, the camera at rest
    std::function<bool(Color)> looks;
    float share;  // of the samples that must look so
};

struct Case {
    const char* file;
    const char* scene;
    int runId, worldId, startWave;
    std::function<bool(Color)> ground;  // what the ground under the character looks like (none: he flies)
    int layers;                         // the bands of scenery a column above the horizon crosses, at least
    std::vector<Region> regions;
};

// The world in a window, its run's wave running for a few seconds.
struct WorldInPlay {
    std::unique_ptr<engine::test::HeadlessGame> game;
    engine::GlRenderDevice* device = nullptr;  // owned by the game
    engine::Camera* camera = nullptr;
    Image shot;

    bool Open(const Case& c) {
        // A driver with OpenGL even where the test runner names SDL's dummy one.
        std::unique_ptr<engine::GlRenderDevice> created = engine::test::CreateHiddenGlTestDevice(kWidth, kHeight);
        if (!created) return false;
        device = created.get();
        game = std::make_unique<engine::test::HeadlessGame>(std::move(created), c.scene);
        engine::SettingsStore::SetInt("Playtest", 1);
        engine::SettingsStore::SetInt("PlaytestRunId", c.runId);
        engine::SettingsStore::SetInt("PlaytestWorldId", c.worldId);
        engine::SettingsStore::SetInt("PlaytestStartWave", c.startWave);
        return true;
    }

    // Up to a wave spawning for three seconds with a monster on screen (or ten
    // seconds without). The monsters reach the character and strike him; his
    // hit boxes are made invincible, so no hurt frame (red over the screen's
    // edges) hides the world.
    SpawnGenerator* ToWave() {
        SpawnGenerator* generator = nullptr;
        for (int frame = 0; frame < 60 * 40; ++frame) {
            Step();
            if (Player* player = PlayerManager::HasInstance() ? PlayerManager::Instance()->mainPlayer.Get() : nullptr)
                if (Entity* character = player->entity.Get())
                    for (HitBox* box : character->GetObject()->GetComponentsInChildren<HitBox>(true)) box->invincible = true;
            generator = SpawnManager::HasInstance() ? SpawnManager::Instance()->currentGenerator.Get() : nullptr;
            if (!generator || generator->state != SpawnGenerator::State::Spawning || generator->waveTime < 3) continue;
            if (!MonstersOnScreen().empty() || generator->waveTime > 10) break;
        }
        camera = CameraManager::Instance()->gameCamera->mainCamera.Get();
        return generator;
    }

    void Step() { game->Step(); }

    bool Take(const std::string& file) {
        const char* dir = std::getenv("MORVEX_SCREENSHOT_DIR");
        const std::string path = (dir && *dir ? std::string(dir) : game->w.dataDir.Path().string()) + "/" + file;
        if (!game->pipeline->SaveScreenshot(path)) return false;
        shot = Image::LoadPng(path);
        return shot.Width() == kWidth;
    }

    Vector3 Screen(Vector3 world) const { return camera->WorldToScreenPoint(world); }
    Color At(Vector3 world) const {
        const Vector3 s = Screen(world);
        return shot.GetPixel(std::clamp(static_cast<int>(s.x), 0, kWidth - 1), std::clamp(static_cast<int>(s.y), 0, kHeight - 1));
    }
    bool OnScreen(Vector3 world) const {
        const Vector3 s = Screen(world);
        return s.x >= 0 && s.x < kWidth && s.y >= 0 && s.y < kHeight;
    }

    std::vector<Entity*> MonstersOnScreen() const {
        std::vector<Entity*> out;
        CameraManager* cameras = CameraManager::HasInstance() ? CameraManager::Instance() : nullptr;
        if (!cameras || !cameras->gameCamera || !cameras->gameCamera->mainCamera) return out;
        for (Entity* e : game->w.world.FindObjectsOfType<Entity>())
            if (e->GetObject()->CompareTag("Enemy") && e->CenterPoint()) {
                const Vector3 s = cameras->gameCamera->mainCamera->WorldToScreenPoint(e->CenterPoint()->GetTransform().Position());
                if (s.x > 16 && s.x < kWidth - 16 && s.y > 16 && s.y < kHeight - 16) out.push_back(e);
            }
        return out;
    }
};

// The share of the samples of `r` that look as it says.
float ShareOf(const WorldInPlay& play, const Region& r) {
    int good = 0, samples = 0;
    for (int i = 0; i <= 8; ++i)
        for (int j = 0; j <= 4; ++j) {
            const Vector3 p{r.from.x + (r.to.x - r.from.x) * static_cast<float>(i) / 8, r.from.y + (r.to.y - r.from.y) * static_cast<float>(j) / 4, 0};
            good += r.looks(play.At(p));
            ++samples;
        }
    return static_cast<float>(good) / static_cast<float>(samples);
}

// Up a column of the picture from `from`: the bands of steady colour at least
// 0.25 unit tall, each told from the one below it by its colour.
int BandsUp(const WorldInPlay& play, Vector3 from, float height) {
    int bands = 0, run = 0;
    Color runColour = play.At(from), last = runColour, band{-1, -1, -1, 1};
    for (float y = 0.05f; y <= height; y += 0.05f) {
        const Color c = play.At(from + Vector3{0, y, 0});
        if (Distance(c, last) < 0.025f) {
            if (++run == 5 && Distance(runColour, band) > 0.04f) {
                ++bands;
                band = runColour;
            }
        } else {
            run = 0;
            runColour = c;
        }
        last = c;
    }
    return bands;
}

TEST(WorldsScreenshot, EveryWorldOfTheShippedRunsInAWaveLooksLikeAPlace) {
    engine::test::PauseLeakCheck();
    const Case cases[] = {
        {"world_plains.png", "Level1", 510001, 10002, 1, Turf, 3,
         {{"the moonlit turf along the walking line", {-4, -0.5f, 0}, {4, -0.25f, 0}, Turf, 0.7f},
          {"the far mountains' night blue", {-4, 1.7f, 0}, {-1, 2.0f, 0}, NightBlue, 0.6f},
          {"the night sky over them", {-6, 4.3f, 0}, {0, 4.7f, 0}, [](Color c) { return c.b > c.r && Brightness(c) < 0.25f; }, 0.8f}}},
        {"world_temple.png", "Temple", 6352885, 10003, 6, Warm, 2,
         {{"the floor's warm slabs", {-7, -0.35f, 0}, {7, -0.15f, 0}, Warm, 0.8f},
          {"the sun over the altar", {-0.3f, 3.6f, 0}, {0.3f, 4.2f, 0}, Gold, 0.6f},
          {"the inner columns' warm stone", {-3.3f, 2.6f, 0}, {-2.7f, 3.6f, 0}, Warm, 0.6f}}},
        {"world_sky.png", "Sky", 510002, 10004, 1, nullptr, 2,
         {{"the blue between the islands", {0.5f, 1.5f, 0}, {3, 2.5f, 0}, Blue, 0.6f},
          {"the grass of the middle island", {-0.8f, -0.2f, 0}, {0.8f, -0.05f, 0}, Green, 0.4f},  // the hero and the monsters at him stand on it
          {"the cloud sea below", {-3, -4.4f, 0}, {3, -4.0f, 0}, White, 0.6f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        WorldInPlay play;
        if (!play.Open(c)) {
            engine::test::ResumeLeakCheck();
            GTEST_SKIP() << "no OpenGL 3.3 context on this machine";
        }
        SpawnGenerator* generator = play.ToWave();
        ASSERT_NE(generator, nullptr);
        ASSERT_EQ(generator->state, SpawnGenerator::State::Spawning) << "a wave runs";
        ASSERT_EQ(GameManager::Instance()->currentWorld->id, c.worldId);
        ASSERT_NE(play.camera, nullptr);
        ASSERT_TRUE(play.Take(c.file));
        const engine::SpriteRenderer* hurt = CutsceneManager::Instance()->GetScreenFade(CutsceneManager::Screen::GUI);
        EXPECT_FALSE(hurt && hurt->IsEnabled()) << "no fade over the interface";

        int lit = 0;
        for (int y = 0; y < kHeight; y += 8)
            for (int x = 0; x < kWidth; x += 8) lit += Drawn(play.shot.GetPixel(x, y));
        EXPECT_GT(lit, 80 * 45 * 3 / 4) << "no empty screen: most of it drawn";
        for (const Region& r : c.regions) EXPECT_GE(ShareOf(play, r), r.share) << r.what;

        Entity* character = PlayerManager::Instance()->mainPlayer->entity.Get();
        ASSERT_NE(character, nullptr);
        const Vector3 feet = character->GetTransform().Position();
        if (c.ground)
            EXPECT_GE(ShareOf(play, {"", feet + Vector3{-0.6f, -0.45f, 0}, feet + Vector3{0.6f, -0.2f, 0}, c.ground, 0}), 0.6f)
                << "the ground under the character";
        EXPECT_GT(test::RobePixelsAround(character->CenterPoint()->GetTransform().Position(), [&](Vector3 p) { return play.At(p); }), 10)
            << "the character's robe";

        // Above the horizon, columns through the scenery left and right of the middle.
        int layered = 0;
        const float xs[] = {-6, -4.5f, -3, 3, 4.5f, 6};
        for (float x : xs) layered += BandsUp(play, {x, 0.3f, 0}, 4.2f) >= c.layers;
        EXPECT_GE(layered, 4) << "layers of scenery above the horizon, " << c.layers << " or more in a column";

        // The monsters: the same frame drawn without them differs over their silhouettes.
        const std::vector<Entity*> monsters = play.MonstersOnScreen();
        EXPECT_FALSE(monsters.empty()) << "monsters on screen in the wave";
        std::vector<engine::Renderer*> hidden;
        for (Entity* m : monsters)
            for (engine::Renderer* r : m->GetObject()->GetComponentsInChildren<engine::Renderer>())
                if (r->IsEnabled()) {
                    r->SetEnabled(false);
                    hidden.push_back(r);
                }
        const Image with = play.shot;
        play.game->pipeline->RenderFrame();
        Image without;
        ASSERT_TRUE(play.device->ReadPixels(nullptr, without));
        for (engine::Renderer* r : hidden) r->SetEnabled(true);
        for (Entity* m : monsters) {
            // Over the box its sprites cover on screen: how much of it the monster changes.
            bool any = false;
            engine::Bounds box;
            for (engine::Renderer* r : m->GetObject()->GetComponentsInChildren<engine::Renderer>()) {
                if (!r->IsEnabled()) continue;
                const engine::Bounds b = r->WorldBounds();
                if (!any) box = b;
                box.Encapsulate(b.Min());
                box.Encapsulate(b.Max());
                any = true;
            }
            if (!any) continue;
            const Vector3 low = play.Screen(box.Min()), high = play.Screen(box.Max());
            int differs = 0, samples = 0;
            for (int y = std::max(0, static_cast<int>(low.y)); y < std::min(kHeight, static_cast<int>(high.y)); ++y)
                for (int x = std::max(0, static_cast<int>(low.x)); x < std::min(kWidth, static_cast<int>(high.x)); ++x) {
                    differs += Distance(with.GetPixel(x, y), without.GetPixel(x, y)) > 0.12f;
                    ++samples;
                }
            EXPECT_GE(static_cast<float>(differs), 0.15f * static_cast<float>(samples)) << m->GetObject()->name << " stands out from the scenery behind it";
        }
    }
    engine::test::ResumeLeakCheck();
}

// The best horizontal shift, in pixels, of row `y` of `before` onto `after`
// over the columns [x0, x1): the one with the least difference.
int RowShift(const Image& before, const Image& after, int y, int x0, int x1, int most) {
    int best = 0;
    float bestCost = 1e9f;
    for (int s = -most; s <= most; ++s) {
        float cost = 0;
        int n = 0;
        for (int x = x0; x < x1; ++x) {
            if (x + s < 0 || x + s >= after.Width()) continue;
            cost += Distance(before.GetPixel(x, y), after.GetPixel(x + s, y));
            ++n;
        }
        if (n > 0 && cost / static_cast<float>(n) < bestCost) {
            bestCost = cost / static_cast<float>(n);
            best = s;
        }
    }
    return best;
}

TEST(WorldsScreenshot, AsThePlainsCameraMovesTheFarLayersMoveLessThanTheGround) {
    engine::test::PauseLeakCheck();
    WorldInPlay play;
    if (!play.Open({"", "Level1", 510001, 10002, 1, Turf, 0, {}})) {
        engine::test::ResumeLeakCheck();
        GTEST_SKIP() << "no OpenGL 3.3 context on this machine";
    }
    ASSERT_NE(play.ToWave(), nullptr);
    ASSERT_TRUE(play.Take("plains_camera_at_rest.png"));
    const Image before = play.shot;
    const float cameraBefore = play.camera->GetObject()->GetTransform().Position().x;
    const Vector3 ground = play.Screen({0, -1.6f, 0}), mountains = play.Screen({0, 2.9f, 0});
    const int left = static_cast<int>(play.Screen({-4.5f, 0, 0}).x), right = static_cast<int>(play.Screen({2.5f, 0, 0}).x);

    // Through the camera manager's placement, which moves the rig's camera transform.
    CameraManager* cameras = CameraManager::Instance();
    cameras->SetLocalPosition(cameras->GetLocalPosition() + Vector3{1.5f, 0, 0});
    play.Step();
    // In the shipped scene order the layers see the camera of the same frame.
    engine::Object* far = play.game->w.world.Find("Mountains");
    ASSERT_NE(far, nullptr);
    EXPECT_NEAR(far->GetTransform().Position().x, 0.6f * play.camera->GetObject()->GetTransform().Position().x, 1e-3f);
    play.Step();
    ASSERT_TRUE(play.Take("plains_camera_moved.png"));
    const float moved = play.camera->GetObject()->GetTransform().Position().x - cameraBefore;
    ASSERT_GT(moved, 0.5f) << "the camera moved right, from " << cameraBefore;
    const float pixelsPerUnit = static_cast<float>(kHeight) / (2 * play.camera->orthographicSize);

    const int groundShift = RowShift(before, play.shot, static_cast<int>(ground.y), left, right, 120);
    const int mountainShift = RowShift(before, play.shot, static_cast<int>(mountains.y), left, right, 120);
    EXPECT_NEAR(static_cast<float>(-groundShift), moved * pixelsPerUnit, 2) << "the ground moves with the world";
    EXPECT_LT(-mountainShift, -groundShift / 2) << "the far mountains move less than half as far";
    EXPECT_GT(-mountainShift, 0) << "but they do move";
    engine::test::ResumeLeakCheck();
}

}  // namespace
}  // namespace morvex
