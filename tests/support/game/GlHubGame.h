#pragma once
// The shipped game in a GL window, taken past the start-up to the hub's main
// page (press to start, the save slot, Zuvir's greeting, then the news popup
// closed), for the screenshot tests of the hub. Open() is false where no
// OpenGL can be had; the test then skips.

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/content/Content.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputStack.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SortingLayers.h"
#include "game/Game.h"
#include "tests/support/GlTestDevice.h"
#include "tests/support/LeakCheck.h"
#include "tests/support/TestWorld.h"
#include "tests/support/game/HeadlessGame.h"

namespace engine::test {

struct GlHubGame {
    LeakCheckPaused paused;  // the software driver's own leftovers
    NullAudioDevice audio;
    TestWorld w;
    std::unique_ptr<GlRenderDevice> device;
    std::unique_ptr<input::InputStack> input;
    std::unique_ptr<RenderPipeline> pipeline;

    bool Open() {
        device = CreateGlTestDevice();
        if (!device) return false;
        AudioSystem::Attach(w.world, audio);
        input = input::InputStack::Scripted(w.world, Content::Root() / "input");
        RegisterRenderTypes();
        SortingLayers::LoadFromContent();
        pipeline = std::make_unique<RenderPipeline>(w.world, *device);
        morvex::BuildGame(w.world);
        return true;
    }

    void Frame() {
        w.Step(1.0 / 60);
        device->Present();
    }

    // False when the start-up's screens could not be passed.
    bool ToMainPage() {
        if (!PassPressToStart(*input->Script(), [this] { Frame(); })) return false;
        for (int i = 0; i < 900; ++i) Frame();
        input->Script()->Push(input::InputEvent::KeyDown(input::KeyCode::Return));
        Frame();
        input->Script()->Push(input::InputEvent::KeyUp(input::KeyCode::Return));
        for (int i = 0; i < 60; ++i) Frame();
        return true;
    }

    ~GlHubGame() {
        w.world.Quit();
        pipeline.reset();
    }
};

}  // namespace engine::test
