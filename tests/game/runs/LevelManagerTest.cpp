// The level manager of a world scene: what it records at wake, the light
// factor over its lights and ambiance, the spawn points it hands out by tag
// and the looping particles and sounds it starts.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/content/Resources.h"
#include "engine/render/ParticleSystem.h"
#include "game/ai/NavMap.h"
#include "game/presentation/AmbiantFX.h"
#include "game/presentation/LightFX.h"
#include "game/runs/LevelManager.h"
#include "game/runs/SpawnPoint.h"
#include "tests/support/TestWorld.h"

namespace morvex::test {
namespace {

// A level scene in code: a content root with a map, two lights, a zone and
// the manager, built inactive so the manager wakes with everything set.
struct LevelWorld {
    // The root is switched off before it gets its first child, and the manager's fields are filled
    // last. Nothing under the root wakes until Wake switches it on.
    LevelWorld() {
        root = w.world.CreateObject("Content");
        root->SetActive(false);
        w.world.CreateChild(*root, "Waypoints")->AddComponent<NavMap>();
        // The two intensities differ, so a base recorded for the wrong light would show in the
        // results.
        for (float intensity : {1.0f, 0.5f}) {
            auto* light = w.world.CreateChild(*root, "Light")->AddComponent<LightFX>();
            light->intensity = intensity;
            lights.push_back(light);
        }
        zone = w.world.CreateChild(*root, "Ambiance")->AddComponent<AmbiantFX>();
        zone->color = {0.4f, 0.2f, 0.8f, 1};
        zone->fill = 0.25f;
        manager = w.world.CreateChild(*root, "LevelManager")->AddComponent<LevelManager>();
        manager->root = root;
        manager->ambiant = zone;
        // The manager's list has the same order as the fixture's, so lights[i] here and
        // lightsBaseIntensity[i] there speak of the same light.
        for (LightFX* l : lights) manager->lights.emplace_back(l);
    }
    // Call it before Wake when the test needs the manager to tell the point about itself, since
    // that happens at wake. The world owns the point; the pointer returned is only for looking.
    SpawnPoint* Point(const std::string& name, const std::string& tag) {
        engine::Object* o = w.world.CreateChild(*root, name);
        o->tag = tag;
        auto* point = o->AddComponent<SpawnPoint>();
        manager->spawnPoints.emplace_back(point);
        return point;
    }
    void Wake() { root->SetActive(true); }

    engine::test::TestWorld w;
    engine::Object* root = nullptr;
    std::vector<LightFX*> lights;
    AmbiantFX* zone = nullptr;
    LevelManager* manager = nullptr;
};

TEST(LevelManager, WakeFindsTheMapTellsItsPointsAndRecordsTheLighting) {
    LevelWorld level;
    SpawnPoint* player = level.Point("Player", "PlayerSpawnPoint");
    level.Wake();
    ASSERT_NE(level.manager->map.Get(), nullptr);
    EXPECT_EQ(level.manager->map->GetObject()->name, "Waypoints");
    EXPECT_EQ(player->manager.Get(), level.manager);
    // The bases come in the order of the light list. They are plain copies without arithmetic, so
    // exact equality is right here and for the colour and fill below.
    EXPECT_EQ(level.manager->lightsBaseIntensity, (std::vector<float>{1.0f, 0.5f}));
    EXPECT_EQ(level.manager->lightsIntensityFactor, 1);
    EXPECT_EQ(level.manager->ambiantBaseColor, engine::Color(0.4f, 0.2f, 0.8f, 1));
    EXPECT_EQ(level.manager->ambiantBaseFill, 0.25f);
}

TEST(LevelManager, TheLightFactorScalesTheLightsAndDarkensTheAmbiance) {
    struct Case {
        const char* name;
        float factor;
        float first, second;
        engine::Color color;
        float fill;
    };
    // Lights are base times factor, with no upper limit: 0.5 * 2 = 1. The ambiance's colour
    // follows the factor up to 1 with its alpha kept, and the fill goes from 1 at factor 0 to the
    // base at factor 1: for one half, 1 + (0.25 - 1) * 0.5 = 0.625.
    const Case cases[] = {
        {"0: out, black ambiance filled", 0, 0, 0, {0, 0, 0, 1}, 1},
        {"one half", 0.5f, 0.5f, 0.25f, {0.2f, 0.1f, 0.4f, 1}, 0.625f},
        {"1: as recorded", 1, 1, 0.5f, {0.4f, 0.2f, 0.8f, 1}, 0.25f},
        {"above 1: lights brighter, ambiance kept", 2, 2, 1, {0.4f, 0.2f, 0.8f, 1}, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelWorld level;
        level.Wake();
        // Every case starts from a dimmed room, so the factor is applied to the bases, not to the last values.
        level.manager->SetLightsIntensityFactor(0.3f);
        // Worked from the dimmed values, one half would leave the first light at 1 * 0.3 * 0.5 =
        // 0.15 and not at the 0.5 of the table.
        level.manager->SetLightsIntensityFactor(c.factor);
        EXPECT_EQ(level.manager->lightsIntensityFactor, c.factor);
        EXPECT_FLOAT_EQ(level.lights[0]->intensity, c.first);
        EXPECT_FLOAT_EQ(level.lights[1]->intensity, c.second);
        const engine::Color got = level.zone->color;
        EXPECT_NEAR(got.r, c.color.r, 1e-5f);
        EXPECT_NEAR(got.g, c.color.g, 1e-5f);
        EXPECT_NEAR(got.b, c.color.b, 1e-5f);
        EXPECT_NEAR(got.a, c.color.a, 1e-5f);
        EXPECT_FLOAT_EQ(level.zone->fill, c.fill);
    }
}

// Bases belong to lights by index. After the wake there are two of them, so the late light at
// index 2 has none, and the gone light at index 0 must not shift the second: it still gets 0.5 *
// 0.5 = 0.25.
TEST(LevelManager, ALightGoneOrAddedAfterWakeIsLeftAlone) {
    LevelWorld level;
    level.Wake();
    auto* late = level.w.world.CreateChild(*level.root, "Late")->AddComponent<LightFX>();
    late->intensity = 3;
    level.manager->lights.emplace_back(late);
    // Destroyed at once and not at the end of the frame, so the manager meets the dead reference
    // in the very next call.
    level.w.world.DestroyImmediate(level.lights[0]->GetObject());
    level.manager->SetLightsIntensityFactor(0.5f);
    EXPECT_FLOAT_EQ(level.lights[1]->intensity, 0.25f);
    EXPECT_FLOAT_EQ(late->intensity, 3) << "no recorded base";
}

TEST(LevelManager, SpawnPointsByTagAreDrawnAmongThoseThatBearIt) {
    LevelWorld level;
    SpawnPoint* a = level.Point("A", "PlayerSpawnPoint");
    SpawnPoint* b = level.Point("B", "PlayerSpawnPoint");
    SpawnPoint* enemy = level.Point("Enemy", "EnemySpawnPoint");
    level.Wake();
    // A tag that no point bears gives null; the lookup does not fall back to a point with another
    // tag.
    EXPECT_EQ(level.manager->GetSpawnPointWithTag("Portal"), nullptr);
    EXPECT_EQ(level.manager->GetNextLevelSpawnPoint(), nullptr);
    EXPECT_EQ(level.manager->GetEnemySpawnPoint(), enemy);
    // An even draw gives each point about 100 of the 200, with a deviation of about 7, so the
    // bound of 60 leaves ample room for chance. The size is checked first because drawn[a] would
    // itself insert a missing key.
    std::map<SpawnPoint*, int> drawn;
    for (int i = 0; i < 200; ++i) ++drawn[level.manager->GetPlayerSpawnPoint()];
    EXPECT_EQ(drawn.size(), 2u);
    EXPECT_GT(drawn[a], 60);
    EXPECT_GT(drawn[b], 60);
    EXPECT_EQ(drawn.count(enemy), 0u);
}

TEST(LevelManager, EnablingPlaysTheLoopingParticlesAndStopStopsThem) {
    LevelWorld level;
    auto* smoke = level.w.world.CreateChild(*level.root, "Smoke")->AddComponent<engine::ParticleSystem>();
    // With its own start switched off, the system can only be playing because the manager started
    // it.
    smoke->playOnAwake = false;
    level.manager->particles.emplace_back(smoke);
    level.Wake();
    EXPECT_TRUE(smoke->IsPlaying());
    level.manager->StopParticles();
    EXPECT_FALSE(smoke->IsPlaying());
    // Only the manager's object is switched, while the root stays active, so the restart comes
    // from the manager's own enabling.
    level.manager->GetObject()->SetActive(false);
    level.manager->GetObject()->SetActive(true);
    EXPECT_TRUE(smoke->IsPlaying()) << "again at each enable";
}

// The looping sounds play only when started (the director's hub, a passage),
// not with the scene; the shipped hub loop loops.
TEST(LevelManager, StartAndStopPlayAndStopTheLoopingSounds) {
    LevelWorld level;
    engine::NullAudioDevice device;
    const int system = engine::AudioSystem::Attach(level.w.world, device);
    auto* loop = level.w.world.CreateChild(*level.root, "Ambiance")->AddComponent<engine::AudioSource>();
    loop->SetClip(engine::Resources::Load<engine::AudioClip>("audio/sfx/world/hub_ambiance.wav"));
    // Asserted before the source is used, so a clip that did not load is not taken for a sound
    // that did not start.
    ASSERT_TRUE(loop->Clip()) << "the generated hub loop";
    loop->SetLoop(true);
    level.manager->sfx.emplace_back(loop);
    level.Wake();
    EXPECT_FALSE(loop->IsPlaying());
    level.manager->StartSFX();
    level.w.Step(1.0 / 64);
    EXPECT_TRUE(loop->IsPlaying());
    level.w.StepSeconds(5);
    EXPECT_TRUE(loop->IsPlaying()) << "past the clip's 4 s";
    level.manager->StopSFX();
    EXPECT_FALSE(loop->IsPlaying());
    // Detached by hand while both ends are alive: locals go in reverse order, so the device would
    // be destroyed before the world that still used it.
    engine::AudioSystem::Detach(level.w.world, system, &device);
}

}  // namespace
}  // namespace morvex::test
