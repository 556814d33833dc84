// Profile save and load: a record with 200 item records and 50 run records
// (32 KB stored), written to and read from a save file in a temporary data
// directory. The save benchmarks time what the main thread spends on a save.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/SaveFileStore.h"
#include "game/core/SaveSystem.h"
#include "game/core/ProfileData.h"

namespace {

using morvex::ProfileData;

std::shared_ptr<ProfileData> MakeProfile() {
    auto d = std::make_shared<ProfileData>();
    d->sessions = 120;
    d->lifeTime = 86400.5f;
    d->creditsTotal = 250000;
    d->creditsSpent = 180000;
    for (int i = 0; i < 200; ++i) {
        auto u = std::make_shared<ProfileData::UpgradeData>();
        u->id = 10000 + i * 37;
        u->unlocked = i % 3 != 0;
        u->level = i % 5;
        d->upgrades.push_back(u);
    }
    for (int i = 0; i < 50; ++i) {
        auto r = std::make_shared<ProfileData::RunStats>();
        r->id = 500 + i;
        r->bestScore = 1000 * i;
        r->playCount = i;
        r->totalKills = 37 * i;
        r->bestTime = 12.5f * static_cast<float>(i);
        r->currentWave = 1 + i % 20;
        r->zurazCutsceneToPlay = "Zuraz_" + std::to_string(i);
        for (int w = 0; w < 20; ++w) r->scores.push_back(w * 100 + i);
        d->runs.push_back(r);
    }
    for (int i = 0; i < 6; ++i) {
        auto b = std::make_shared<ProfileData::BuildData>();
        b->id = 10000 + i;
        b->tag = "Slot" + std::to_string(i);
        d->buildUpgrades.push_back(b);
    }
    return d;
}

struct DataDir {
    DataDir() {
        path = std::filesystem::temp_directory_path() / ("morvex-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path);
        setenv("MORVEX_DATA_DIR", path.c_str(), 1);
        engine::Log::SetStderr(false);
    }
    ~DataDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// Waits for the writer without sleeping: a main thread woken from a sleep
// starts on cold caches, which a game's main thread (never waiting) does not.
void WaitAwake(const engine::PendingWrite& written, benchmark::State& state) {
    while (!written.Done()) {
    }
    if (written.Failed()) state.SkipWithError("the write failed");
}

// The record to JSON, into the file, and the flush that hands it to the
// writer thread. Arg 0: the write itself (text, fsync, rename) is waited for
// outside the timing, so each round starts with an idle writer: the main
// thread's time. Arg 1: the whole save, waited for.
void BM_ProfileSave(benchmark::State& state) {
    DataDir dir;
    const bool timeTheDisk = state.range(0) != 0;
    auto profile = MakeProfile();
    engine::SaveFile file = engine::SaveFileStore::Open("p1");
    for (auto _ : state) {
        profile->lifeTime += 1;
        file.SaveRecord("Data", profile->ToJson());
        engine::PendingWrite written = file.Flush();
        if (timeTheDisk) {
            if (!written.Wait()) state.SkipWithError("the write failed");
            continue;
        }
        state.PauseTiming();
        WaitAwake(written, state);
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(file.RawBytes().size());
}
BENCHMARK(BM_ProfileSave)->ArgName("disk")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A save as the game makes one at a wave's end: the record into the current
// profile's file, then SaveSystem::Save (profile list, open files, settings).
void BM_SaveSystemSave(benchmark::State& state) {
    DataDir dir;
    auto profile = MakeProfile();
    morvex::SaveSystem::profile();
    for (auto _ : state) {
        profile->lifeTime += 1;
        morvex::SaveSystem::file().SaveRecord("Data", profile->ToJson());
        engine::PendingWrite written = morvex::SaveSystem::Save();
        state.PauseTiming();
        WaitAwake(written, state);
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(morvex::SaveSystem::file().RawBytes().size());
    morvex::SaveSystem::Forget();
}
BENCHMARK(BM_SaveSystemSave)->Unit(benchmark::kMicrosecond);

// The same without the disk: what a save costs the frame before the write.
void BM_ProfileSerialize(benchmark::State& state) {
    auto profile = MakeProfile();
    engine::SaveFile file;
    for (auto _ : state) {
        profile->lifeTime += 1;
        file.SaveRecord("Data", profile->ToJson());
        benchmark::DoNotOptimize(file.RawBytes());
    }
}
BENCHMARK(BM_ProfileSerialize)->Unit(benchmark::kMicrosecond);

// Open the stored file, read the record and load it as the game does.
void BM_ProfileLoad(benchmark::State& state) {
    DataDir dir;
    {
        engine::SaveFile file = engine::SaveFileStore::Open("p1");
        file.SaveRecord("Data", MakeProfile()->ToJson());
        file.Flush().Wait();
    }
    for (auto _ : state) {
        engine::SaveFile file = engine::SaveFileStore::Open("p1");
        auto json = file.LoadRecord("Data");
        auto data = json ? ProfileData::FromJson(*json) : nullptr;
        if (!data) {
            state.SkipWithError("load failed");
            break;
        }
        data->OnLoadFromFile();
        benchmark::DoNotOptimize(data->runs.size());
    }
}
BENCHMARK(BM_ProfileLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
