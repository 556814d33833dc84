// A frame of the shipped game, headless, with the main player flying and
// firing in the flight test level (tests/game/player/flight): the keys fly
// it left and right a second at a time and the mouse's left button holds the
// beam toward the right (re-pressed every 4 s, the mana refilled), so input,
// controls, flight, body, beam and camera all run; beside it a frame with
// the character idle on the ground of the hub in Play. Counter
// `share_of_60fps`: the mean frame over the 16.7 ms of a 60 fps frame;
// `beam_held_share`: the share of the flying frames with the beam held.

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/content/Content.h"
#include "engine/content/ObjectReader.h"
#include "engine/content/SceneLoading.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputStack.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SortingLayers.h"
#include "game/Game.h"
#include "game/actors/Entity.h"
#include "game/actors/GaugeManager.h"
#include "game/core/GameManager.h"
#include "engine/core/Object.h"
#include "game/player/LightBeamSkill.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/runs/GameWorld.h"

namespace {

using engine::input::InputEvent;
using engine::input::KeyCode;

constexpr double kDt = 1.0 / 60;
constexpr double kFrameBudgetNs = 1e9 / 60;

struct HeadlessGame {
    engine::ManualClock clock;
    engine::NullAudioDevice audio;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::input::InputStack> input;
    engine::NullRenderDevice device{1280, 720};
    std::unique_ptr<engine::RenderPipeline> pipeline;

    HeadlessGame() {
        engine::Log::SetStderr(false);
        engine::Statics::ResetAll();
        engine::Time::Reset();
        world = std::make_unique<engine::World>(&clock);
        engine::AudioSystem::Attach(*world, audio);
        input = engine::input::InputStack::Scripted(*world, engine::Content::Root() / "input");
        engine::RegisterRenderTypes();
        engine::SortingLayers::LoadFromContent();
        pipeline = std::make_unique<engine::RenderPipeline>(*world, device);
        morvex::BuildGame(*world);
        Step(600);
    }
    ~HeadlessGame() {
        world->Quit();
        pipeline.reset();
        input.reset();
        world.reset();
        engine::Statics::ResetAll();
        engine::Time::Reset();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(kDt);
            world->Step();
        }
    }
    engine::input::ScriptedInputSource& Script() { return *input->Script(); }
    morvex::Entity* Character() const {
        morvex::Player* main = morvex::PlayerManager::Instance()->mainPlayer.Get();
        return main ? main->entity.Get() : nullptr;
    }

    // The flight test level, current, with the player on its point, in Play.
    bool EnterFlightLevel() {
        engine::SceneLoading::RegisterBuilder("FlightLevel", [](engine::World& w, engine::Scene& scene) {
            std::ifstream in(engine::Content::Root().parent_path() / "tests/game/player/flight/FlightLevel.json");
            std::stringstream text;
            text << in.rdbuf();
            const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
            if (!doc.is_object() || !doc.contains("objects")) return false;
            engine::ObjectReader reader(w, "FlightLevel.json");
            for (const auto& object : doc["objects"]) reader.Read(object, scene);
            if (!reader.Finish()) return false;
            reader.Activate();
            return true;
        });
        morvex::GameManager* manager = morvex::GameManager::Instance();
        auto* air = world->CreateObject("FlightWorld")->AddComponent<morvex::GameWorld>();
        air->type = morvex::GameWorld::Type::Air;
        air->_levelName = "FlightLevel";
        manager->LoadLevel(air);
        for (int i = 0; i < 120 && !air->IsLoaded(); ++i) Step();
        if (!air->IsLoaded()) return false;
        manager->SetCurrentWorld(air);
        manager->SetState(morvex::GameState::Play);
        Step();
        return Character() != nullptr;
    }
};

// Times `frames` frames; `before` runs ahead of each (outside the timing only for the benchmark's own loop).
template <class F>
void Measure(benchmark::State& state, HeadlessGame& game, F before) {
    double total = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        before(frames);
        const auto t0 = std::chrono::steady_clock::now();
        game.Step();
        total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
        ++frames;
    }
    state.counters["share_of_60fps"] = frames ? total / static_cast<double>(frames) / kFrameBudgetNs : 0;
}

void BM_PlayerIdleOnTheGround(benchmark::State& state) {
    HeadlessGame game;
    morvex::GameManager::Instance()->SetState(morvex::GameState::Play);
    game.Step(60);
    if (!game.Character()) return state.SkipWithError("no character in the hub");
    Measure(state, game, [](int64_t) {});
}
BENCHMARK(BM_PlayerIdleOnTheGround)->Unit(benchmark::kMicrosecond)->Iterations(1200);

void BM_PlayerFlyingAndFiring(benchmark::State& state) {
    HeadlessGame game;
    if (!game.EnterFlightLevel()) return state.SkipWithError("the flight level did not start");
    morvex::Entity* e = game.Character();
    morvex::GaugeManager* mana = e->GetGauge("Mana");
    auto* beamSkill = e->GetObject()->GetComponent<morvex::LightBeamSkill>();
    game.Step(60);
    int64_t beamFrames = 0;
    Measure(state, game, [&](int64_t frame) {
        if (beamSkill && beamSkill->CurrentBeam()) ++beamFrames;
        // Left and right a second at a time, so the flyer stays near its point.
        if (frame % 60 == 0) {
            const bool right = (frame / 60) % 2 == 0;
            game.Script().Push(InputEvent::KeyUp(right ? KeyCode::A : KeyCode::D));
            game.Script().Push(InputEvent::KeyDown(right ? KeyCode::D : KeyCode::A));
        }
        if (frame % 240 == 0) {
            if (mana) mana->ForceAmount(mana->Max());
            game.Script().Push(InputEvent::MouseButtonUp(0, {1100, 360}));
        } else if (frame % 240 == 2) {
            game.Script().Push(InputEvent::MouseMove({1100, 360}, {0, 0}));
            game.Script().Push(InputEvent::MouseButtonDown(0, {1100, 360}));
        }
    });
    state.counters["beam_held_share"] = static_cast<double>(beamFrames) / 1200;
}
BENCHMARK(BM_PlayerFlyingAndFiring)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace
