#pragma once
// HeadlessGame: the game as `morvex --headless` runs it (app/App.cpp): the
// real start-up through morvex::BuildGame with the shipped content, the null
// audio and render devices, the scripted input source with no script, on the
// manual clock at 1/60 s per frame.
//
//   engine::test::HeadlessGame game;
//   game.Step(600);   // ten seconds of play

#include <memory>

#include "engine/audio/NullAudioDevice.h"
#include "engine/input/InputStack.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "tests/support/TestWorld.h"

namespace engine::test {

class HeadlessGame {
public:
    // firstScene: the scene the game opens with ("System", or a world scene opened alone).
    explicit HeadlessGame(const char* firstScene = "System");
    ~HeadlessGame();

    void Step(int frames = 1);

    NullAudioDevice audio;  // outlives the world: components release their voices when it ends
    TestWorld w;
    std::unique_ptr<input::InputStack> input;
    NullRenderDevice renderDevice;
    std::unique_ptr<RenderPipeline> pipeline;
};

}  // namespace engine::test
