#include "app/App.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>
#include <system_error>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputStack.h"
#include "engine/platform/PowerSettings.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SortingLayers.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/FileWriter.h"
#include "engine/storage/SettingsStore.h"
#include "game/Game.h"
#include "game/core/Preferences.h"

#if defined(_WIN32)
#define MORVEX_GLAPI __stdcall
#else
#define MORVEX_GLAPI
#endif

namespace morvex {

namespace {

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;
constexpr double kHeadlessDelta = 1.0 / 60.0;

// Headless runs have no SDL event loop to turn Ctrl-C into a quit.
std::atomic<bool> g_stopSignal{false};
extern "C" void OnStopSignal(int) { g_stopSignal = true; }

// Only what the empty window needs; the renderer brings a real loader.
struct Gl {
    using ClearColorFn = void(MORVEX_GLAPI*)(float, float, float, float);
    using ClearFn = void(MORVEX_GLAPI*)(unsigned int);
    using ViewportFn = void(MORVEX_GLAPI*)(int, int, int, int);
    static constexpr unsigned int kColorBufferBit = 0x00004000;

    ClearColorFn clearColor = nullptr;
    ClearFn clear = nullptr;
    ViewportFn viewport = nullptr;

    bool Load() {
        clearColor = reinterpret_cast<ClearColorFn>(SDL_GL_GetProcAddress("glClearColor"));
        clear = reinterpret_cast<ClearFn>(SDL_GL_GetProcAddress("glClear"));
        viewport = reinterpret_cast<ViewportFn>(SDL_GL_GetProcAddress("glViewport"));
        return clearColor && clear && viewport;
    }
};

// The platform's full-screen shortcut: Alt+Enter, or Ctrl+Cmd+F on macOS.
// Both its press and its release are the window's, not the game's.
bool IsFullScreenShortcut(const SDL_KeyboardEvent& key) {
    const Uint16 mod = key.keysym.mod;
#if defined(__APPLE__)
    return key.keysym.sym == SDLK_f && (mod & KMOD_CTRL) && (mod & KMOD_GUI);
#else
    return (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) && (mod & KMOD_ALT);
#endif
}

// The shortcut flips the stored setting, which applies it to the window, and
// keeps it, as the options menu does.
void ToggleFullScreen(engine::RenderDevice& device) {
    Preferences::fullScreen(!device.FullScreen());
    Preferences::Save();
}

}  // namespace

WindowSize FittingWindowSize(int usableWidth, int usableHeight) {
    if (usableWidth <= 0 || usableHeight <= 0) return {kWindowWidth, kWindowHeight};
    const double scale = std::min({1.0, static_cast<double>(usableWidth) / kWindowWidth,
                                   static_cast<double>(usableHeight) / kWindowHeight});
    return {std::max(1, static_cast<int>(kWindowWidth * scale)), std::max(1, static_cast<int>(kWindowHeight * scale))};
}

const char* UsageText() {
    return "Usage: morvex [options]\n"
           "  --help             show this text and exit\n"
           "  --headless         no window: step the game at 1/60 s per frame as fast as possible\n"
           "  --frames N         quit after N frames\n"
           "  --screenshot FILE  windowed: save the last frame as a PNG (after --frames N, or 1)\n"
           "  --data-dir PATH    where the log and saves go (sets MORVEX_DATA_DIR)\n"
           "  --input-script PATH  play the input script at PATH (JSON, events per frame) in place of the devices;\n"
           "                     windowed, the game then steps 1/60 s per frame as headless, in a 1280 x 720 window\n";
}

ParseResult ParseOptions(int argc, char** argv, AppOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            return ParseResult::Help;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames") {
            std::string_view text;
            if (!value(text)) return ParseResult::Error;
            int64_t n = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
            if (ec != std::errc{} || end != text.data() + text.size() || n < 0) {
                error = "--frames wants a whole number of frames, not '" + std::string(text) + "'";
                return ParseResult::Error;
            }
            options.frames = n;
        } else if (arg == "--data-dir") {
            std::string_view text;
            if (!value(text)) return ParseResult::Error;
            if (text.empty()) {
                error = "--data-dir wants a path";
                return ParseResult::Error;
            }
            options.dataDir = std::string(text);
        } else if (arg == "--screenshot") {
            std::string_view text;
            if (!value(text)) return ParseResult::Error;
            if (text.empty()) {
                error = "--screenshot wants a file name";
                return ParseResult::Error;
            }
            options.screenshot = std::string(text);
        } else if (arg == "--input-script") {
            std::string_view text;
            if (!value(text)) return ParseResult::Error;
            options.inputScript = std::string(text);
        } else {
            error = "unknown option '" + std::string(arg) + "'";
            return ParseResult::Error;
        }
    }
    if (options.headless && !options.screenshot.empty()) {
        error = "--screenshot needs the window: it cannot go with --headless";
        return ParseResult::Error;
    }
    return ParseResult::Run;
}

int App::Run() {
    if (!options_.dataDir.empty()) {
#if defined(_WIN32)
        _putenv_s("MORVEX_DATA_DIR", options_.dataDir.c_str());
#else
        setenv("MORVEX_DATA_DIR", options_.dataDir.c_str(), 1);
#endif
    }
    if (!OpenDataDirectory()) return kExitCannotStart;
    const int code = options_.headless ? RunHeadless() : RunWindowed();
    // The last saves were queued on the way out: they land before the process ends.
    engine::FileWriter::Shutdown();
    return code;
}

bool App::OpenDataDirectory() {
    // Created when missing; its own line says why when that fails.
    const std::filesystem::path dir = engine::DataDirectory::Path();
    std::error_code ec;
    const std::filesystem::path probe = dir / ".morvex-write-check";
    const bool writable = std::filesystem::is_directory(dir, ec) && std::ofstream(probe, std::ios::binary).good();
    std::filesystem::remove(probe, ec);
    const std::string log = (dir / "morvex.log").string();
    if (!writable || !engine::Log::OpenFile(log)) {
        engine::Log::Error("Morvex cannot start: the data directory " + dir.string() +
                           " cannot be created or written, so nothing could be saved (exit code " +
                           std::to_string(kExitCannotStart) + ")");
        return false;
    }
    return true;
}

namespace {
// A segmented script says how its segments went, as the tests read them.
void ReportScript(engine::input::InputStack& input) {
    engine::input::ScriptedInputSource* script = input.Script();
    if (!script || !script->Segmented()) return;
    script->EndRun();
    if (!script->Failures().empty())
        engine::Log::Error("Input script failed in segment '" + script->FailedSegments().front() + "'");
    else if (script->AllSegmentsPlayed())
        engine::Log::Info("Input script: every segment played as recorded");
    else
        engine::Log::Warning("Input script: the run ended in segment '" + script->CurrentSegment() + "', before the last");
}

// Without vsync (Xvfb, some drivers) nothing paces the window: hold each frame
// to the target rate the game asked for, so a software renderer isn't flooded.
void PaceFrame(uint64_t frameStart) {
    int fps = engine::platform::PowerSettings::Current().TargetFrameRate();
    if (fps <= 0) return;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double elapsed = (SDL_GetPerformanceCounter() - frameStart) / frequency;
    const double wait = 1.0 / fps - elapsed;
    if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
}
}  // namespace

bool App::StartFailed(const GameStart& start) {
    if (!start.Failed()) return false;
    engine::Log::Error("Morvex cannot start: the first scene did not load, the content is broken (exit code " +
                       std::to_string(kExitCannotStart) + ")");
    return true;
}

int App::RunHeadless() {
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    engine::ManualClock clock;
    // Declared before the world: components release their voices when it ends.
    engine::NullAudioDevice audio;
    engine::World world(&clock);
    engine::AudioSystem::Attach(world, audio);
    auto input = engine::input::InputStack::Scripted(world, engine::Content::Root() / "input", options_.inputScript);
    // The same frame as windowed, drawn to the null device.
    engine::RegisterRenderTypes();
    engine::SortingLayers::LoadFromContent();
    engine::NullRenderDevice renderDevice(kWindowWidth, kWindowHeight);
    engine::RenderPipeline renderPipeline(world, renderDevice);
    const GameStart start = BuildGame(world);

    int64_t frame = 0;
    bool startFailed = false;
    while (!world.QuitRequested()) {
        if (g_stopSignal || (options_.frames && frame >= *options_.frames)) {
            world.Quit();
            break;
        }
        clock.Advance(kHeadlessDelta);
        world.Step();
        ++frame;
        if ((startFailed = StartFailed(start))) break;
        if (options_.afterFrame) options_.afterFrame(frame);
    }
    engine::Log::Info("headless run ended after " + std::to_string(frame) + " frames");
    ReportScript(*input);
    engine::SettingsStore::Save();  // settings written without a save survive the run, as players expect
    return startFailed ? kExitCannotStart : 0;
}

int App::RunWindowed() {
    engine::GlRenderDevice::UseDriverThread(true);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::Log::Error(std::string("cannot start SDL video: ") + SDL_GetError());
        return 1;
    }
    struct SdlQuit {
        ~SdlQuit() { SDL_Quit(); }
    } sdlQuit;

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    // A script's mouse positions are pixels of the headless screen: its window
    // keeps that size in pixels, so they land where they would headless.
    const bool scripted = !options_.inputScript.empty();
    WindowSize size{kWindowWidth, kWindowHeight};
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (!scripted) {
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
        SDL_Rect usable{0, 0, 0, 0};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
        size = FittingWindowSize(usable.w, usable.h);
        flags |= SDL_WINDOW_RESIZABLE;
    }
    SDL_Window* window =
        SDL_CreateWindow("Morvex", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
    if (!window) {
        engine::Log::Error(std::string("cannot open the window: ") + SDL_GetError());
        return 1;
    }
    struct WindowClose {
        SDL_Window* w;
        ~WindowClose() { SDL_DestroyWindow(w); }
    } windowClose{window};

    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        engine::Log::Error(std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError());
        return 1;
    }
    struct ContextClose {
        SDL_GLContext c;
        ~ContextClose() { SDL_GL_DeleteContext(c); }
    } contextClose{context};

    Gl gl;
    if (!gl.Load()) {
        engine::Log::Error(std::string("OpenGL entry points missing: ") + SDL_GetError());
        return 1;
    }
    // Some drivers (Xvfb, offscreen) cannot sync; the game still runs.
    if (SDL_GL_SetSwapInterval(1) != 0) engine::Log::Info(std::string("vsync unavailable: ") + SDL_GetError());
    int glMajor = 0, glMinor = 0;
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &glMajor);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, &glMinor);
    engine::Log::Info(std::string("video driver ") + SDL_GetCurrentVideoDriver() + ", OpenGL " +
                      std::to_string(glMajor) + "." + std::to_string(glMinor) + " core");

    // A script plays on the manual clock, and so does the null device's sound:
    // the real device's voices would end in real time, not in the script's.
    std::unique_ptr<engine::AudioDevice> audio = scripted ? nullptr : engine::SdlAudioDevice::Open();
    if (!audio) audio = std::make_unique<engine::NullAudioDevice>();  // no sound card: play silently
    engine::ManualClock scriptClock;
    engine::World world(scripted ? static_cast<engine::Clock*>(&scriptClock) : nullptr);  // else the real clock
    engine::AudioSystem::Attach(world, *audio);
    // A script plays in place of the real devices, so a windowed run (a
    // screenshot) can show what it does; the window still hears its quit.
    auto input = options_.inputScript.empty()
                     ? engine::input::InputStack::Sdl(world, engine::Content::Root() / "input", window)
                     : engine::input::InputStack::Scripted(world, engine::Content::Root() / "input", options_.inputScript);
    // The renderer draws into this window; without it the loop only clears.
    std::unique_ptr<engine::GlRenderDevice> renderDevice = engine::GlRenderDevice::Adopt(window);
    std::unique_ptr<engine::RenderPipeline> renderPipeline;
    if (renderDevice) {
        renderDevice->followsDisplaySettings = !scripted;
        engine::RegisterRenderTypes();
        engine::SortingLayers::LoadFromContent();
        renderPipeline = std::make_unique<engine::RenderPipeline>(world, *renderDevice);
    }
    if (!options_.screenshot.empty() && !options_.frames) options_.frames = 1;
    const GameStart start = BuildGame(world);

    auto quit = [&world] {
        if (!world.QuitRequested()) world.Quit();
    };

    int64_t frame = 0;
    bool screenshotFailed = false;
    bool startFailed = false;
    while (!world.QuitRequested()) {
        const uint64_t frameStart = SDL_GetPerformanceCounter();
        if (options_.frames && frame >= *options_.frames) {
            quit();
            break;
        }
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && IsFullScreenShortcut(event.key)) {
                if (event.type == SDL_KEYDOWN && !event.key.repeat && renderDevice && renderDevice->followsDisplaySettings)
                    ToggleFullScreen(*renderDevice);
                continue;
            }
            input->HandleEvent(event);
            switch (event.type) {
                case SDL_QUIT:
                case SDL_APP_TERMINATING:
                    quit();
                    break;
                // A script plays as headless: the window's focus and the
                // app's background are no part of it (a lost focus pauses).
                case SDL_APP_WILLENTERBACKGROUND:
                    if (!scripted) world.PostApplicationPause(true);
                    break;
                case SDL_APP_DIDENTERFOREGROUND:
                    if (!scripted) world.PostApplicationPause(false);
                    break;
                case SDL_WINDOWEVENT:
                    if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !scripted)
                        world.PostApplicationFocus(true);
                    else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !scripted)
                        world.PostApplicationFocus(false);
                    else if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                        quit();
                    break;
                default:
                    break;
            }
        }
        if (world.QuitRequested()) break;

        if (scripted) scriptClock.Advance(kHeadlessDelta);
        world.Step();
        if ((startFailed = StartFailed(start))) break;

        if (!renderPipeline) {
            int width = 0, height = 0;
            SDL_GL_GetDrawableSize(window, &width, &height);
            gl.viewport(0, 0, width, height);
            gl.clearColor(0.05f, 0.05f, 0.08f, 1.0f);
            gl.clear(Gl::kColorBufferBit);
        }
        ++frame;
        if (options_.afterFrame) options_.afterFrame(frame);
        if (!options_.screenshot.empty() && options_.frames && frame == *options_.frames) {
            if (!renderPipeline || !renderPipeline->SaveScreenshot(options_.screenshot)) screenshotFailed = true;
        }
        SDL_GL_SwapWindow(window);
        // A scripted screenshot waits for no one: its frames keep the manual clock.
        if (!(scripted && !options_.screenshot.empty())) PaceFrame(frameStart);
    }
    ReportScript(*input);
    engine::SettingsStore::Save();  // settings written without a save survive the run, as players expect
    if (startFailed) return kExitCannotStart;
    if (screenshotFailed) {
        engine::Log::Error("no screenshot written to " + options_.screenshot);
        return 1;
    }
    return 0;
}

}  // namespace morvex
