// Start-up time: from the start to the loaded event of the start-up
// (SystemManager's "System loaded"), through the shipped scenes.
//  - InProcess: a fresh headless world in this process, stepped at 1/60 s on
//    the manual clock as fast as it goes: the cost of the start-up's work.
//  - Process/headless and Process/windowed: the morvex binary from process
//    start to the log line, then stopped. Windowed runs on SDL's offscreen
//    driver (software GL) and the real clock, so the logo splash's own length
//    (3.5 s) is part of it; its frames are not paced (no vsync offscreen).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/Game.h"
#include "game/core/SystemManager.h"

extern "C" char** environ;

namespace {

void BM_StartupInProcess(benchmark::State& state) {
    engine::Log::SetStderr(false);
    int frames = 0;
    for (auto _ : state) {
        engine::Statics::ResetAll();
        engine::Time::Reset();
        {
            engine::ManualClock clock;
            engine::NullAudioDevice audio;
            engine::World world(&clock);
            engine::AudioSystem::Attach(world, audio);
            morvex::BuildGame(world);
            for (frames = 0; !morvex::SystemManager::isLoaded() && frames < 3000; ++frames) {
                clock.Advance(1.0 / 60);
                world.Step();
            }
            if (!morvex::SystemManager::isLoaded()) state.SkipWithError("the loaded event never came");
        }
    }
    engine::Statics::ResetAll();
    state.counters["frames"] = frames;
    state.counters["game_seconds"] = frames / 60.0;
}
BENCHMARK(BM_StartupInProcess)->Unit(benchmark::kMillisecond)->Iterations(5);

std::filesystem::path AppBinary() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path().parent_path() / "app" / "morvex";
}

// Starts the binary with `args`, reads its log until the loaded line, then
// ends it (it is ours: we stop it by its id). Seconds from the start to the
// line, or a negative number when it never came.
double TimeToLoaded(const std::vector<std::string>& environment, std::vector<std::string> args) {
    auto data = std::filesystem::temp_directory_path() / ("morvex-bench-startup-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    args.insert(args.begin(), AppBinary().string());
    args.push_back("--data-dir");
    args.push_back(data.string());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    for (auto& e : environment) env.push_back(e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    auto start = std::chrono::steady_clock::now();
    pid_t child = -1;
    int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    double seconds = -1;
    if (spawned == 0) {
        FILE* out = fdopen(pipeFds[0], "r");
        char line[4096];
        while (out && std::fgets(line, sizeof line, out)) {
            if (std::string(line).find("System loaded") != std::string::npos) {
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                break;
            }
        }
        kill(child, SIGTERM);
        int status = 0;
        waitpid(child, &status, 0);
        if (out) fclose(out);
    } else {
        close(pipeFds[0]);
    }
    std::filesystem::remove_all(data);
    return seconds;
}

void BM_StartupProcess(benchmark::State& state, std::vector<std::string> environment, std::vector<std::string> options) {
    if (!std::filesystem::exists(AppBinary())) {
        state.SkipWithError("no morvex binary beside the benchmarks (build the morvex target)");
        return;
    }
    double last = 0;
    for (auto _ : state) {
        last = TimeToLoaded(environment, options);
        if (last < 0) {
            state.SkipWithError("the loaded event never came");
            return;
        }
        state.SetIterationTime(last);
    }
    state.counters["seconds_to_loaded"] = last;
}
BENCHMARK_CAPTURE(BM_StartupProcess, headless, std::vector<std::string>{},
                  std::vector<std::string>{"--headless", "--frames", "600"})
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_StartupProcess, windowed, std::vector<std::string>{"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"},
                  std::vector<std::string>{"--frames", "100000000"})
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
