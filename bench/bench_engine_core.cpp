// Costs of the engine core's hot paths: the per-frame hook walk, routine
// start/resume, and event dispatch.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {

struct Ticker : engine::Component {
    int64_t ticks = 0;
    void OnFrame() override { ++ticks; }
};

struct Host : engine::Component {};

struct Listener : engine::Component {
    int64_t sum = 0;
    void OnValue(int v) { sum += v; }
};

struct PlainListener {
    int64_t sum = 0;
    void OnValue(int v) { sum += v; }
};

// A world on a manual clock with one scene, quiet on stderr.
struct BenchWorld {
    engine::ManualClock clock;
    std::unique_ptr<engine::World> world;
    BenchWorld() {
        engine::Log::SetStderr(false);
        engine::Time::Reset();
        world = std::make_unique<engine::World>(&clock);
        world->CreateScene("Bench");
    }
    ~BenchWorld() {
        world.reset();
        engine::Log::SetStderr(true);
    }
    void Step() {
        clock.Advance(1.0 / 60);
        world->Step();
    }
};

// (a) One frame with N components that each have a frame hook, one per object.
void BM_FrameWithFrameHooks(benchmark::State& state) {
    BenchWorld w;
    const int count = static_cast<int>(state.range(0));
    std::vector<Ticker*> tickers;
    for (int i = 0; i < count; ++i) tickers.push_back(w.world->CreateObject("t")->AddComponent<Ticker>());
    w.Step();  // runs the start hooks and builds the frame order
    for (auto _ : state) w.Step();
    benchmark::DoNotOptimize(tickers.front()->ticks);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithFrameHooks)->Arg(10000)->Unit(benchmark::kMicrosecond);

// (a) The same 10,000 components, one per object, the objects in chains
// `depth` deep (1: flat, as above): the frame should cost the same however
// deep the tree. Nanoseconds per component: 1e9 / items_per_second.
void BM_FrameWithFrameHooksInAHierarchy(benchmark::State& state) {
    BenchWorld w;
    const int count = 10000;
    const int depth = static_cast<int>(state.range(0));
    std::vector<Ticker*> tickers;
    engine::Object* parent = nullptr;
    for (int i = 0; i < count; ++i) {
        engine::Object* o = i % depth == 0 ? w.world->CreateObject("t") : w.world->CreateChild(*parent, "t");
        tickers.push_back(o->AddComponent<Ticker>());
        parent = o;
    }
    w.Step();
    for (auto _ : state) w.Step();
    benchmark::DoNotOptimize(tickers.front()->ticks);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithFrameHooksInAHierarchy)->Arg(1)->Arg(6)->Unit(benchmark::kMicrosecond);

engine::Routine TwoFrames(int64_t* done) {
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    ++*done;
}

// (b) Start N routines that each wait two frames, then step until all end.
// range(1) is the number of host components they are spread over.
void BM_RoutinesStartAndResume(benchmark::State& state) {
    BenchWorld w;
    const int count = static_cast<int>(state.range(0));
    const int hosts = static_cast<int>(state.range(1));
    std::vector<Host*> hostList;
    for (int i = 0; i < hosts; ++i) hostList.push_back(w.world->CreateObject("h")->AddComponent<Host>());
    w.Step();
    int64_t done = 0;
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) hostList[i % hosts]->StartRoutine(TwoFrames(&done));
        while (w.world->Routines().RunningCount() > 0) w.Step();
    }
    if (done != state.iterations() * count) state.SkipWithError("routines did not all finish");
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RoutinesStartAndResume)
    ->Args({10000, 100})
    ->Args({10000, 1})
    ->Args({10000, 10000})
    ->Unit(benchmark::kMillisecond);

// (c) One Invoke reaching N member-function handlers on plain owners.
void BM_EventDispatchPlainOwners(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<PlainListener> listeners(count);
    engine::Event<int> event;
    for (auto& l : listeners) event.Add(&l, &PlainListener::OnValue);
    for (auto _ : state) event.Invoke(1);
    benchmark::DoNotOptimize(listeners.front().sum);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_EventDispatchPlainOwners)->Arg(1000)->Unit(benchmark::kMicrosecond);

// (c) The same with component owners, whose life is checked before each call.
void BM_EventDispatchComponentOwners(benchmark::State& state) {
    BenchWorld w;
    const int count = static_cast<int>(state.range(0));
    engine::Event<int> event;
    std::vector<Listener*> listeners;
    for (int i = 0; i < count; ++i) {
        auto* l = w.world->CreateObject("l")->AddComponent<Listener>();
        event.Add(l, &Listener::OnValue);
        listeners.push_back(l);
    }
    for (auto _ : state) event.Invoke(1);
    benchmark::DoNotOptimize(listeners.front()->sum);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_EventDispatchComponentOwners)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
