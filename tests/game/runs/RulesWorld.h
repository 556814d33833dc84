#pragma once
// The wave rules' sequence on the manual clock: the wave world (WaveWorld)
// with a video player, a cutscene director whose animator holds one test
// clip ("TestClip", 1 s), a main player with a character, and a journal of
// the steps as they happen.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/story/CutsceneManager.h"
#include "game/story/CutscenesDirector.h"
#include "game/story/VideoManager.h"
#include "tests/game/runs/WaveWorld.h"

namespace morvex::test {

inline std::shared_ptr<const engine::AnimatorController> CutsceneController() {
    static auto controller = engine::AnimatorController::FromJson(nlohmann::json::parse(R"({
      "name": "TestCutscenes",
      "layers": [{"name": "Base Layer", "default": "Idle",
                  "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "TestClip", "length": 1}]}]
    })"), "TestCutscenes");
    return controller;
}

struct RulesWorld : WaveWorld {
    VideoManager* videos = nullptr;
    CutscenesDirector* director = nullptr;
    CutsceneManager* fades = world.CreateObject("Cutscenes")->AddComponent<CutsceneManager>();
    PlayerManager* players = world.CreateObject("Players")->AddComponent<PlayerManager>();
    Entity* hero = Spawned("Dudoz", "Player");
    std::vector<std::string> journal;

    RulesWorld() {
        players->mainPlayer->entity = hero;
        spawns->onWavePrepare.Add(nullptr, "journal", [this](SpawnGenerator*, int) { journal.push_back("prepare"); });
        spawns->onWaveStart.Add(nullptr, "journal", [this](SpawnGenerator*, int) { journal.push_back("start"); });
    }

    void AddVideoPlayer() {
        videos = world.CreateObject("Videos")->AddComponent<VideoManager>();
        videos->onVideoStart.Add(nullptr, "journal", [this](const Video* v) { journal.push_back("video " + v->clip); });
        videos->onVideoEnd.Add(nullptr, "journal", [this](const Video*) { journal.push_back("video end"); });
    }
    void AddCutscenePlayer() {
        engine::Object* o = world.CreateObject("Cutscenes");
        auto* animator = o->AddComponent<engine::Animator>();
        animator->SetController(CutsceneController());
        director = o->AddComponent<CutscenesDirector>();
        director->animator = animator;
    }
    // Polls the director each frame, so the journal shows when a clip ran.
    // A clip's end comes before what its callback did in the same frame.
    void StepSeconds(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 64) {
            const bool before = director && director->IsPlaying();
            const size_t noted = journal.size();
            sw.w.Step(1.0 / 64);
            const bool after = director && director->IsPlaying();
            if (before && !after) journal.insert(journal.begin() + static_cast<std::ptrdiff_t>(noted), "cutscene end");
            if (!before && after) journal.push_back("cutscene " + director->animationToPlay);
        }
    }
    // Runs `call` and notes a cutscene it started at once.
    template <class F>
    void Now(F call) {
        const bool before = director && director->IsPlaying();
        call();
        if (!before && director && director->IsPlaying()) journal.push_back("cutscene " + director->animationToPlay);
    }

    static Video TestVideo(const std::string& clip) {
        Video v;
        v.clip = clip;
        v.frameCount = 48;  // 2 s at 24 frames per second
        v.frameRate = 24;
        return v;
    }
    RunModifiers::Modifier& Modifier(int wave) {
        RunModifiers::Modifier m;
        m.id = 100 + wave;
        m._waves = std::to_string(wave);
        m.ApplyWaves();
        RunModifiers::Modifier& added = rules->modifiers.Add(m);
        rules->modifiers.ResetModifier();
        return added;
    }
};

}  // namespace morvex::test
