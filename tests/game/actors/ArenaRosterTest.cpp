// Every monster, boss and drop template the game ships, each variant too, in the test arena
// against a scripted Dudoz for a minute of game time. Each entity's skills
// are tried one after the other, the way the planner's use-skill action
// tries them; a fallen fighter comes back from the pool 3 s later, so copies
// are reused while old lives' timers still run. Nothing may log an error,
// and once everyone is despawned every pooled copy is back in its bin.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/core/Time.h"
#include "game/actors/BombExplosionSkill.h"
#include "game/actors/EntityVariant.h"
#include "game/actors/HealthManager.h"
#include "game/actors/ShockwaveBehaviour.h"
#include "game/actors/Skill.h"
#include "game/player/EventSkill.h"
#include "game/presentation/EntitySoundKeys.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"
#include "tests/game/actors/ArenaWorld.h"
#include "tests/game/actors/UseSkillStandIn.h"

namespace morvex::test {
namespace {

// The pooled entity templates under the monster and drop folders, by content path.
std::vector<std::string> ShippedEntityTemplates() {
    std::vector<std::string> paths;
    for (const char* folder : {"entities/monsters", "entities/drops"}) {
        const std::filesystem::path dir = engine::Content::Root() / "templates" / folder;
        for (const auto& file : std::filesystem::directory_iterator(dir))
            if (file.path().extension() == ".json") paths.push_back(std::string(folder) + "/" + file.path().stem().string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Every entity sounds "Spawn" as it comes out of the pool: a template with a
// sound set but no such sound logs "EntitySound: Can't play sound" at each
// spawn (the arena's blocks did, a hundred times a versus).
TEST(ArenaRoster, EveryShippedEntityHasASpawnSoundWhoseClipsLoad) {
    Arena a;
    ASSERT_TRUE(a.Load());
    const int spawn = EntitySoundKeys::GetId("Spawn");
    ASSERT_NE(spawn, 0);
    for (const std::string& path : ShippedEntityTemplates()) {
        SCOPED_TRACE(path);
        engine::Object* t = engine::Resources::LoadTemplate(path);
        ASSERT_NE(t, nullptr);
        auto* e = t->GetComponent<Entity>();
        if (!t->GetComponent<RecyclableEntity>() || !e) continue;  // a variant's model sounds through its base
        if (e->sounds.sounds.empty()) continue;  // a silent one (the shockwave: its skill plays the sound)
        auto sound = std::find_if(e->sounds.sounds.begin(), e->sounds.sounds.end(),
                                  [spawn](const EntitySound& s) { return s.soundId == spawn; });
        ASSERT_TRUE(sound != e->sounds.sounds.end() && !sound->sounds.empty());
        for (const EntitySound::Sound& variant : sound->sounds) EXPECT_NE(variant.clip.Get(), nullptr) << "its clip loads";
    }
    Entity* block = a.SpawnAt(Arena::Template("entities/drops/LightBlock"), 1);
    ASSERT_NE(block, nullptr);
    a.StepSeconds(0.5);
    EXPECT_FALSE(a.sw.w.log.Contains("Can't play sound"));
}

TEST(ArenaRoster, EveryShippedEntityFightsDudozForAMinuteAndGoesBackToItsBin) {
    Arena a;
    ASSERT_TRUE(a.Load());
    ASSERT_TRUE(a.WireSpawns());
    size_t mostSummoned = 0;

    std::vector<Fighter> fighters;
    for (const std::string& path : ShippedEntityTemplates()) {
        engine::Object* t = engine::Resources::LoadTemplate(path);
        if (!t) {
            for (const auto& line : a.sw.w.log.Lines()) ADD_FAILURE() << line.text;
            FAIL() << path << " does not load";
        }
        Fighter f;
        f.path = path;
        f.from = t->GetComponent<RecyclableEntity>();
        if (!f.from) continue;  // a variant's model: it comes through its base template
        std::vector<EntityVariant::Variant> variants{EntityVariant::Variant::Normal};
        if (auto* list = t->GetComponent<EntityVariant>())
            for (const auto& model : list->models)
                if (model.variant != EntityVariant::Variant::Normal) variants.push_back(model.variant);
        for (EntityVariant::Variant v : variants) {
            f.variant = v;
            f.waypoint = static_cast<int>(fighters.size() % a.map->waypoints.size());
            fighters.push_back(f);
        }
    }
    ASSERT_GE(fighters.size(), 7u);

    Entity* hero = a.SpawnAt(a.dudoz, 2);
    ASSERT_NE(hero, nullptr);
    auto* grab = hero->GetSkill<EventSkill>("");
    ASSERT_NE(grab, nullptr) << "the character carries its grab answer";
    for (Fighter& f : fighters) {
        Enter(a, f);
        if (HasFatalFailure()) return;
    }
    a.StepSeconds(1);

    const int frames = 60 * 60;
    for (int frame = 0; frame < frames; ++frame) {
        ScriptDudoz(hero, grab, frame);
        // Healed every 5 s so that the fight goes on.
        if (frame % 300 == 0 && !hero->IsDead()) hero->health->ForceAmount(hero->health->Max());

        const double now = engine::Time::GameTime();
        for (Fighter& f : fighters) {
            Entity* e = f.entity;
            const bool down = !e->GetObject()->ActiveInHierarchy() || e->IsDead();
            if (down) {
                if (f.downSince < 0) f.downSince = now;
                if (!e->GetObject()->ActiveInHierarchy() && now - f.downSince > 3) {
                    f.standIn.Unfollow();
                    f.standIn = UseSkillStandIn{};
                    Enter(a, f);
                    if (HasFatalFailure()) return;
                }
                continue;
            }
            if (!e->HasTarget() && !hero->IsDead()) e->SetTarget(hero);
            if (f.standIn.skill && f.standIn.skill->isPerforming()) continue;
            TrySkills(f);
        }
        a.sw.w.Step(1.0 / 60);
        mostSummoned = std::max(mostSummoned, a.generator->spawnedEntities.size());
    }

    for (const auto& line : a.sw.w.log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    for (const Fighter& f : fighters) {
        SCOPED_TRACE(f.path + " variant " + std::to_string(static_cast<int>(f.variant)));
        bool any = false;
        for (Skill* s : f.skills) any = any || (s->type != Skill::Type::Passive && s->type != Skill::Type::Unactive);
        if (any) EXPECT_GE(f.performs, 1) << "its skills were used";
    }

    int reused = 0;
    for (const Fighter& f : fighters) reused += f.lives >= 2;
    EXPECT_GE(reused, 2) << "fallen fighters came back from the pool";

    // The summoned came through the wave generator, the fighters straight from the pool.
    // Counted at their most: the character's beam now drains and kills them as they come.
    EXPECT_GE(mostSummoned, 3u) << "the Veruvi's Creepers joined the fight";

    // Everyone goes, the summoned and the bullets too, as at a wave's end.
    for (Fighter& f : fighters) f.standIn.Unfollow();
    for (Entity* e : a.world.FindObjectsOfType<Entity>()) e->Despawn(true);
    a.StepSeconds(15);
    Recycler* pool = Recycler::Instance();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->spawns->Count(), 0) << "copies still out of their bins";
    for (const auto& [name, group] : pool->spawnGroups) EXPECT_EQ(group->Count(), 0) << name;
}

// The shockwave boss, a Constrainer and a Spitter against the scripted Dudoz
// for 30 s: waves run along the floor, grabbing bullets hold him until he
// taps free, small bullets fly.
TEST(ArenaRoster, RozozeAConstrainerAndASpitterFightDudozForThirtySeconds) {
    Arena a;
    ASSERT_TRUE(a.Load());
    ASSERT_TRUE(a.WireSpawns());
    int shockwaves = 0;
    a.registry->onSpawn.Add(nullptr, "arena", [&](Entity* e) { shockwaves += e->GetObject()->GetComponent<ShockwaveBehaviour>() != nullptr; });

    struct Pick {
        const char* path;
        EntityVariant::Variant variant;
        int waypoint;
    };
    const Pick picks[] = {{"entities/monsters/Rozoze", EntityVariant::Variant::Normal, 4},
                          {"entities/monsters/Spitter", EntityVariant::Variant::Variant1, 0},  // the Constrainer
                          {"entities/monsters/Spitter", EntityVariant::Variant::Normal, 1}};
    std::vector<Fighter> fighters(std::size(picks));
    Entity* hero = a.SpawnAt(a.dudoz, 2);
    ASSERT_NE(hero, nullptr);
    auto* grab = hero->GetSkill<EventSkill>("");
    ASSERT_NE(grab, nullptr) << "the character carries its grab answer";
    const float fullHealth = hero->health->Amount();
    for (size_t i = 0; i < std::size(picks); ++i) {
        fighters[i].path = picks[i].path;
        fighters[i].from = Arena::Template(picks[i].path);
        ASSERT_NE(fighters[i].from, nullptr) << picks[i].path;
        fighters[i].variant = picks[i].variant;
        fighters[i].waypoint = picks[i].waypoint;
        Enter(a, fighters[i]);
        if (HasFatalFailure()) return;
    }
    ASSERT_EQ(fighters[1].entity->codeName, "Constrainer");
    a.StepSeconds(1);

    int taps = 0;
    float lowest = fullHealth;
    for (int frame = 0; frame < 30 * 60; ++frame) {
        taps += ScriptDudoz(hero, grab, frame);
        lowest = std::min(lowest, hero->health->Amount());
        if (frame % 300 == 0 && !hero->IsDead()) hero->health->ForceAmount(hero->health->Max());
        for (Fighter& f : fighters) {
            Entity* e = f.entity;
            if (!e->GetObject()->ActiveInHierarchy() || e->IsDead()) continue;
            if (!e->HasTarget() && !hero->IsDead()) e->SetTarget(hero);
            if (f.standIn.skill && f.standIn.skill->isPerforming()) continue;
            TrySkills(f);
        }
        a.sw.w.Step(1.0 / 60);
    }

    for (const auto& line : a.sw.w.log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    for (const Fighter& f : fighters) EXPECT_GE(f.performs, 2) << f.path << " variant " << static_cast<int>(f.variant);
    EXPECT_GE(shockwaves, 2) << "Rozoze's waves ran at Dudoz";
    EXPECT_GT(taps, 0) << "a grabbing bullet held him and he tapped";
    EXPECT_LT(lowest, fullHealth) << "Dudoz was hurt";
    a.registry->onSpawn.Remove(nullptr, "arena");
}

}  // namespace
}  // namespace morvex::test
