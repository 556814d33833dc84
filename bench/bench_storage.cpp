// Profile save and load: a record with 200 item records and 50 run records,
// written to and read from a save file in a temporary data directory.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/SaveFileStore.h"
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

// The record to JSON, into the file, and to disk (atomic write with fsync).
void BM_ProfileSave(benchmark::State& state) {
    DataDir dir;
    auto profile = MakeProfile();
    engine::SaveFile file = engine::SaveFileStore::Open("p1");
    for (auto _ : state) {
        profile->lifeTime += 1;
        file.SaveRecord("Data", profile->ToJson());
        if (!file.Flush()) state.SkipWithError("flush failed");
    }
    state.counters["bytes"] = static_cast<double>(file.RawBytes().size());
}
BENCHMARK(BM_ProfileSave)->Unit(benchmark::kMicrosecond);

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
        file.Flush();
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
