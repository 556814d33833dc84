#pragma once
// HeadlessGame: the game as `morvex --headless` runs it (app/App.cpp): the
// real start-up through morvex::BuildGame with the shipped content, the null
// audio and render devices, the scripted input source with no script, on the
// manual clock at 1/60 s per frame.
//
//   engine::test::HeadlessGame game;
//   ASSERT_TRUE(game.PressStart());   // past the press-to-start screen and the save slot
//   game.Step(600);   // ten seconds of play

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/audio/NullAudioDevice.h"
#include "engine/input/InputStack.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "tests/support/TestWorld.h"

namespace morvex {
class GameDirector;
}

namespace engine::test {

// The running game's director: null while no game manager is up.
morvex::GameDirector* Director();

// The shipped start-up waits on its press-to-start screen: presses Validate
// (Return, through `script`) there once it shows, then on the save-slot
// popup's focused button (a new slot in a fresh data directory, else the last
// save), then through the oracle's greeting once it shows (a start without
// one goes on once the state is Menu). `step` runs one frame; at most
// `maxFrames` are waited for each screen. False when one never came.
bool PassPressToStart(input::ScriptedInputSource& script, const std::function<void()>& step, int maxFrames = 1200);
// Waits for the oracle's greeting (or the state Menu, when none is said) and
// presses Validate until the greeting has gone. False when it never went.
bool PassOracleGreeting(input::ScriptedInputSource& script, const std::function<void()>& step, int maxFrames = 1200);

class HeadlessGame {
public:
    // firstScene: the scene the game opens with ("System", or a world scene opened alone).
    explicit HeadlessGame(const char* firstScene = "System");
    // Drawn by `device` (a windowed GL one) instead of the null device.
    explicit HeadlessGame(std::unique_ptr<RenderDevice> device, const char* firstScene = "System");
    // A later start of the game on what an earlier one wrote: the files of
    // `savedData` are copied into this game's data folder before it builds.
    HeadlessGame(const std::filesystem::path& savedData, const char* firstScene);
    ~HeadlessGame();

    // While one lives, the games made step this many frames of an empty
    // world before the game is built: the whole start-up comes later, as a
    // longer logo would make it (the scripted source counts those frames).
    struct DelayedStart {
        explicit DelayedStart(int frames) : previous(startDelayFrames) { startDelayFrames = frames; }
        ~DelayedStart() { startDelayFrames = previous; }
        int previous;
    };

    void Step(int frames = 1);
    // PassPressToStart below, on this game.
    bool PressStart(int maxFrames = 1200);
    // PressStart, then the popups of a returning player (each validated)
    // until the director shows the main page. False when it never showed.
    bool StartToMainPage(int maxFrames = 1800);

    NullAudioDevice audio;  // outlives the world: components release their voices when it ends
    TestWorld w;
    std::unique_ptr<input::InputStack> input;
    NullRenderDevice renderDevice;
    std::unique_ptr<RenderPipeline> pipeline;
    std::unique_ptr<RenderDevice> ownDevice;  // outlives the world, which lets go of its textures first

private:
    static inline int startDelayFrames = 0;
    HeadlessGame(std::unique_ptr<RenderDevice> device, const std::filesystem::path& savedData, const char* firstScene);
};

}  // namespace engine::test
