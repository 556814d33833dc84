#pragma once
// The shipped game as the whole-game benchmarks run it: the real content
// from the scene "System" on a manual clock, sounds to the null device, input
// from a script (none: nothing pressed), saves and settings in a fresh folder
// (never the player's), drawn either to a GL window (software Mesa, Xvfb or
// offscreen, no vsync) or to the null device (as `morvex --headless`). Every
// static is reset before and after, so one benchmark leaves nothing to the
// next.

#include <stdlib.h>  // mkdtemp, setenv

#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputStack.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SortingLayers.h"
#include "game/Game.h"
#include "tests/support/GlTestDevice.h"

struct ShippedGameBench {
    engine::ManualClock clock;
    engine::NullAudioDevice audio;
    engine::NullRenderDevice null{1280, 720};
    std::unique_ptr<engine::GlRenderDevice> gl;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::input::InputStack> input;
    std::unique_ptr<engine::RenderPipeline> pipeline;
    std::filesystem::path data;

    // False when no GL window can be had (`windowed`) or no data folder made.
    bool Open(bool windowed, const std::filesystem::path& script = {}) {
        engine::Log::SetStderr(false);
        engine::Statics::ResetAll();
        engine::Time::Reset();
        char folder[] = "/tmp/morvex-bench-game-XXXXXX";
        if (!mkdtemp(folder)) return false;
        data = folder;
        setenv("MORVEX_DATA_DIR", folder, 1);
        if (windowed) {
            gl = engine::test::CreateGlTestDevice();
            if (!gl) return false;
        }
        world = std::make_unique<engine::World>(&clock);
        engine::AudioSystem::Attach(*world, audio);
        input = engine::input::InputStack::Scripted(*world, engine::Content::Root() / "input", script);
        engine::RegisterRenderTypes();
        engine::SortingLayers::LoadFromContent();
        pipeline = std::make_unique<engine::RenderPipeline>(*world, gl ? static_cast<engine::RenderDevice&>(*gl) : null);
        morvex::BuildGame(*world);
        return true;
    }

    // One frame of 1/60 s of game time, shown in the window when there is one.
    void Frame() {
        clock.Advance(1.0 / 60);
        world->Step();
        if (gl) gl->Present();
    }

    // A key held for two frames, then two frames more after its release.
    void Press(engine::input::KeyCode key) {
        input->Script()->Push(engine::input::InputEvent::KeyDown(key));
        Frame();
        Frame();
        input->Script()->Push(engine::input::InputEvent::KeyUp(key));
        Frame();
        Frame();
    }

    ~ShippedGameBench() {
        if (world) world->Quit();
        pipeline.reset();
        input.reset();
        world.reset();
        gl.reset();
        engine::Statics::ResetAll();
        engine::Time::Reset();
        unsetenv("MORVEX_DATA_DIR");
        std::error_code ec;
        if (!data.empty()) std::filesystem::remove_all(data, ec);
    }
};
