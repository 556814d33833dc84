#pragma once
// The repel on the manual clock: the hero of DamageWorld with a mana gauge
// and a repel skill using the shipped repel object, the spell reactions with
// their two repel shakes, the camera and cutscene managers, and monsters
// with hit boxes around the hero. Presses happen inside a frame, as the
// controls make them.

#include <functional>
#include <string>

#include "engine/content/Resources.h"
#include "engine/core/Time.h"
#include "game/actors/GaugeManager.h"
#include "game/base/Recyclable.h"
#include "game/player/LightRepel.h"
#include "game/player/RepelModel.h"
#include "game/player/RepelSkill.h"
#include "game/player/SpellsManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraShake.h"
#include "game/runs/SpawnManager.h"
#include "game/story/CutsceneManager.h"
#include "tests/game/actors/DamageWorld.h"

namespace morvex::test {

// Runs one call in the next frame's frame hooks.
struct InFrame : engine::Component {
    std::function<void()> call;
    void OnFrame() override {
        if (!call) return;
        auto c = std::move(call);
        call = nullptr;
        c();
    }
};

struct RepelWorld : DamageWorld {
    static constexpr double kFrame = 1.0 / 40;  // at least one physics step a frame

    SpawnManager* spawns = world.CreateObject("Spawns")->AddComponent<SpawnManager>();
    CameraManager* cameras = world.CreateObject("Cameras")->AddComponent<CameraManager>();
    CutsceneManager* cutscenes = world.CreateObject("Cutscenes")->AddComponent<CutsceneManager>();
    SpellsManager* spells = MakeSpells();
    GaugeManager* mana = nullptr;
    RepelModel* model = nullptr;
    RepelSkill* skill = nullptr;
    InFrame* presser = world.CreateObject("Presser")->AddComponent<InFrame>();

    RepelWorld() { MakeHero(); }

    SpellsManager* MakeSpells() {
        engine::Object* o = world.CreateObject("Spells");
        auto* s = o->AddComponent<SpellsManager>();
        s->perfectRepelShake = world.CreateChild(*o, "Perfect")->AddComponent<CameraShake>();
        s->simpleRepelShake = world.CreateChild(*o, "Simple")->AddComponent<CameraShake>();
        return s;
    }

    // The hero at (-20, 0) with 10 mana, a repel costing 1, a light zone of
    // 1.5 and a strong zone of 0.5.
    void MakeHero() {
        engine::Object* o = hero->GetObject();
        o->SetActive(false);
        mana = o->AddComponent<GaugeManager>();
        mana->gaugeName = "Mana";
        mana->baseMax = 10;
        mana->amount = 10;
        mana->recoveryIsOn = false;
        model = world.CreateChild(*o, "RepelModel")->AddComponent<RepelModel>();
        model->lightRadius = 1.5f;
        model->strongRadius = 0.5f;
        model->lightDamages = {Damage("LightRepel", "Repel", 2)};
        skill = o->AddComponent<RepelSkill>();
        skill->coolDown = 0;
        skill->maxDuration = 0;
        skill->resources = {SkillResource("Mana", 1)};
        skill->resources[0].overTime = false;
        engine::Object* t = engine::Resources::LoadTemplate("fx/LightRepel");
        EXPECT_NE(t, nullptr);
        if (t) skill->repelPrefab = t->GetComponent<Recyclable>();
        skill->model = model;
        skill->baseModel = model;
        o->SetActive(true);
        hero->Reset();
        hero->Spawn();
    }

    // A monster with a hit box at `dx` from the hero, announced by the spawn manager.
    Entity* Monster(const std::string& name, float dx) {
        Entity* e = Fighter(name, hero->GetTransform().Position().x + dx);
        spawns->onSpawn.Invoke(e);
        return e;
    }

    // Performs the repel in the next frame; the frame is stepped.
    void PressRepel() {
        presser->call = [this] { skill->Perform(false); };
        Frames(1);
    }
    void Frames(int n = 1) { sw.w.Step(kFrame, n); }
    void RealSeconds(double s) { sw.w.StepSeconds(s, kFrame); }
    static float TimeScale() { return engine::Time::TimeScale(); }
};

}  // namespace morvex::test
