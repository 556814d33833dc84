#pragma once
// The test arena scene as content ships it, with the Creeper and Dudoz
// templates at hand: spawned through the pool onto its waypoints, headless.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/content/SceneLoading.h"
#include "game/actors/BombExplosionSkill.h"
#include "game/actors/Entity.h"
#include "game/actors/EntityVariant.h"
#include "game/actors/Skill.h"
#include "game/ai/NavMap.h"
#include "game/ai/NavMover.h"
#include "game/ai/NavPoint.h"
#include "game/base/Recycler.h"
#include "game/core/GameManager.h"
#include "game/core/RecyclableEntity.h"
#include "game/player/EventSkill.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"
#include "tests/game/actors/UseSkillStandIn.h"
#include "tests/game/presentation/SoundWorld.h"

namespace morvex::test {

struct Arena {
    SoundWorld sw;
    engine::World& world = sw.w.world;
    GameManager* game = nullptr;
    NavMap* map = nullptr;
    RecyclableEntity* creeper = nullptr;
    RecyclableEntity* dudoz = nullptr;

    bool Load() {
        game = world.CreateObject("GameManager")->AddComponent<GameManager>();
        game->SetState(GameState::Play);
        if (!engine::SceneLoading::LoadFileNow("TestArena", "scenes/TestArena.json")) return false;
        auto maps = world.FindObjectsOfType<NavMap>();
        if (maps.empty()) return false;
        map = maps.front();
        creeper = Template("entities/monsters/Creeper");
        dudoz = Template("entities/player/Dudoz");
        return map && creeper && dudoz;
    }
    static RecyclableEntity* Template(const char* path) {
        engine::Object* t = engine::Resources::LoadTemplate(path);
        return t ? t->GetComponent<RecyclableEntity>() : nullptr;
    }
    // Spawns a copy on a waypoint of the arena.
    Entity* SpawnAt(RecyclableEntity* from, int waypoint) {
        NavPoint* point = map->waypoints.at(static_cast<size_t>(waypoint)).Get();
        engine::Object* o = Recycler::Spawn(from, point->Position());
        if (!o) return nullptr;
        Entity* e = o->GetComponent<Entity>();
        e->mover->SetMap(map);
        e->mover->SetCurrentWaypoint(point);
        return e;
    }
    // The scene's wave generator handed to its spawn registry, as a wave's
    // start does, so that summons and waves spawn through them. False unless
    // the scene holds exactly one of each.
    bool WireSpawns() {
        auto generators = world.FindObjectsOfType<SpawnGenerator>();
        auto registries = world.FindObjectsOfType<SpawnManager>();
        if (generators.size() != 1 || registries.size() != 1) return false;
        generator = generators.front();
        registry = registries.front();
        registry->currentGenerator = generator;
        return true;
    }
    void StepSeconds(double s) { sw.w.StepSeconds(s); }

    SpawnGenerator* generator = nullptr;
    SpawnManager* registry = nullptr;
};

// A fighter of the arena fights: a template (and variant) on a waypoint,
// its skills tried one after the other the way the planner's use-skill
// action tries them.
struct Fighter {
    std::string path;
    RecyclableEntity* from = nullptr;
    EntityVariant::Variant variant = EntityVariant::Variant::Normal;
    int waypoint = 0;
    Entity* entity = nullptr;
    std::vector<Skill*> skills;
    size_t next = 0;  // the skill tried first next time
    UseSkillStandIn standIn;
    int performs = 0, lives = 0;
    double downSince = -1;  // game time it fell, below 0 while it fights
};

inline void Enter(Arena& a, Fighter& f) {
    f.entity = a.SpawnAt(f.from, f.waypoint);
    ASSERT_NE(f.entity, nullptr) << f.path;
    if (f.variant != EntityVariant::Variant::Normal) {
        ASSERT_NE(f.entity->variant.Get(), nullptr) << f.path;
        f.entity->variant->ApplyVariant(f.variant, true);
    }
    f.skills = f.entity->GetObject()->GetComponentsInChildren<Skill>();
    f.next = 0;
    f.downSince = -1;
    ++f.lives;
}

// One skill started if any may start now; the bomb's fuse is lit the way the
// planner's suicide attack lights it.
inline void TrySkills(Fighter& f) {
    for (size_t k = 0; k < f.skills.size(); ++k) {
        Skill* s = f.skills[(f.next + k) % f.skills.size()];
        if (s->type == Skill::Type::Passive || !f.standIn.Perform(s)) continue;
        if (dynamic_cast<BombExplosionSkill*>(s)) f.entity->Animate("Special1", "", true);
        f.next = (f.next + k + 1) % f.skills.size();
        ++f.performs;
        return;
    }
}

// The scripted Dudoz of the arena fights, one frame of 1/60 s: he flies
// (1.5 up) every other 5 s, so dashes and bullets meet a flyer, and taps the
// grab button every tenth of a second while something holds him. True when
// he tapped.
inline bool ScriptDudoz(Entity* hero, EventSkill* grab, int frame) {
    const bool flying = (frame / 300) % 2 == 1;
    if (hero->mover->FreeMovement() != flying) {
        hero->mover->SetFreeMovement(flying);
        hero->GetTransform().SetPosition({0, flying ? 1.5f : 0, 0});
    }
    if (!grab->TargetSkill() || frame % 6 != 0) return false;
    grab->Perform(true);
    return true;
}

}  // namespace morvex::test
