// Rendering costs on a real GL context (run under Xvfb, or with
// SDL_VIDEODRIVER=offscreen): 2,000 sprites and 200 text meshes per frame
// through the GL backend, with draw calls per frame counted; the same 2,000
// sprites through SDL2's own renderer as the reference; and the layout of a
// 500-character Arabic paragraph.
//
// Our sprites come from separate textures, which the GL device packs into
// its atlas pages (its default); the same with the packing off; and, packing
// off, from textures SpriteAtlas packed at load. The reference is fed what
// our pipeline draws: the sprites in our drawing order (sorting order, then
// texture), from separate textures or from one atlas like ours. Both report
// CPU per frame of the main thread and of the whole process (a software GL
// driver rasterises on threads of its own), and run under one driver
// setting: the driver's submission thread on, as the game runs
// (GlRenderDevice::UseDriverThread), unless the environment says
// mesa_glthread=false, which turns it off for both. "driverThread" says
// whether the driver's thread ran.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/text/Bidi.h"
#include "engine/text/Utf8.h"
#include "tests/support/GlDriverThread.h"
#include "tests/support/GlVideoDriver.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kSprites = 2000, kTexts = 200;

// Sprite positions: a grid over the view, the same for both renderers.
engine::Vector2 SpritePosition(int i) { return {-8.0f + 16.0f * ((i % 50) / 50.0f), -4.5f + 9.0f * ((i / 50) / 40.0f)}; }
// Sprite i's texture and sorting order, the same for both renderers.
int SpriteTextureIndex(int i, int textures) { return i % textures; }
int SpriteOrder(int i) { return i / 500; }  // four layers of order, as a scene has

// CPU seconds of the main thread and of the whole process, per frame.
double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
class CpuMeter {
public:
    CpuMeter() : thread_(CpuSeconds(CLOCK_THREAD_CPUTIME_ID)), process_(CpuSeconds(CLOCK_PROCESS_CPUTIME_ID)) {}
    void Report(benchmark::State& state) const {
        const auto avg = benchmark::Counter::kAvgIterations;
        state.counters["mainCPU_us"] = benchmark::Counter((CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - thread_) * 1e6, avg);
        state.counters["processCPU_us"] = benchmark::Counter((CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process_) * 1e6, avg);
    }

private:
    double thread_, process_;
};

struct GlScene {
    engine::ManualClock clock;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::GlRenderDevice> device;
    std::unique_ptr<engine::RenderPipeline> pipeline;

    bool Open() {
        engine::Statics::ResetAll();
        engine::WindowSettings s;
        s.width = kWidth;
        s.height = kHeight;
        s.vsync = false;
        device = engine::GlRenderDevice::Create(s);
        if (!device) return false;
        world = std::make_unique<engine::World>(&clock);
        world->MakeCurrent();
        world->CreateScene("Bench");
        pipeline = std::make_unique<engine::RenderPipeline>(*world, *device);
        engine::Object* cam = world->CreateObject("Camera");
        cam->GetTransform().SetLocalPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>();
        return true;
    }
    void Frame() {
        clock.Advance(1.0 / 60);
        world->Step();
        device->Present();
    }
    ~GlScene() {
        pipeline.reset();
        world.reset();
        device.reset();
    }
};

// Video stays up for the whole run: starting and stopping it per benchmark
// makes X connections come and go.
std::shared_ptr<engine::Texture> SpriteTexture(int i) {
    auto t = std::make_shared<engine::Texture>(engine::Image(32, 32, engine::Color(1, 0.5f + 0.05f * i, 0.2f, 1)));
    t->name = "sprite" + std::to_string(i);
    t->filterMode = engine::FilterMode::Point;  // what SDL's renderer samples with by default
    return t;
}

// How our sprites' textures come to share: not at all, the device's atlas
// pages, or SpriteAtlas at load (the device's packing off).
enum class Packing { None = 0, DevicePages = 1, SpriteAtlasAtLoad = 2 };

void GlSprites(benchmark::State& state) {
    engine::test::UseAGlVideoDriver();
    GlScene scene;
    if (!scene.Open()) {
        state.SkipWithError("no OpenGL 3.3 context");
        return;
    }
    const int textures = static_cast<int>(state.range(0));
    const auto packing = static_cast<Packing>(state.range(1));
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (int i = 0; i < textures; ++i) sprites.push_back(engine::Sprite::Create(SpriteTexture(i), {}, {0.5f, 0.5f}, 100));
    scene.device->SetTexturePacking({.enabled = packing == Packing::DevicePages});
    if (packing == Packing::SpriteAtlasAtLoad) engine::SpriteAtlas::Pack(sprites);
    for (int i = 0; i < kSprites; ++i) {
        engine::Object* o = scene.world->CreateObject("s");
        o->GetTransform().SetLocalPosition(engine::Vector3(SpritePosition(i), 0));
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        r->sprite = sprites[static_cast<size_t>(SpriteTextureIndex(i, textures))];
        r->sortingOrder = SpriteOrder(i);
    }
    scene.Frame();
    const CpuMeter cpu;
    for (auto _ : state) scene.Frame();
    cpu.Report(state);
    state.counters["drawCalls/frame"] = scene.pipeline->LastFrame().drawCalls;
    state.counters["driverThread"] = engine::test::MesaDriverThreadRuns();
    state.counters["sprites"] = kSprites;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(GlSprites)
    ->Name("GL/2000 sprites/textures/packing")
    ->ArgNames({"textures", "packing"})
    ->Args({1, static_cast<int>(Packing::DevicePages)})
    ->Args({8, static_cast<int>(Packing::DevicePages)})
    ->Args({8, static_cast<int>(Packing::None)})
    ->Args({8, static_cast<int>(Packing::SpriteAtlasAtLoad)})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

void GlTextMeshes(benchmark::State& state) {
    engine::test::UseAGlVideoDriver();
    GlScene scene;
    if (!scene.Open()) {
        state.SkipWithError("no OpenGL 3.3 context");
        return;
    }
    const bool changing = state.range(0) != 0;
    std::vector<engine::TextMesh*> texts;
    for (int i = 0; i < kTexts; ++i) {
        engine::Object* o = scene.world->CreateObject("t");
        o->GetTransform().SetLocalPosition(engine::Vector3(SpritePosition(i * 10), 0));
        auto* t = o->AddComponent<engine::TextMesh>();
        t->text = "Score ^CFFD700FF" + std::to_string(1000 + i);
        t->fontSize = 24;
        texts.push_back(t);
    }
    scene.Frame();
    int n = 0;
    for (auto _ : state) {
        if (changing)  // every label shows a new number each frame, as score counters do
            for (auto* t : texts) {
                t->text = "Score ^CFFD700FF" + std::to_string(++n);
                t->SetDirty();
            }
        scene.Frame();
    }
    state.counters["drawCalls/frame"] = scene.pipeline->LastFrame().drawCalls;
    state.counters["texts"] = kTexts;
}
BENCHMARK(GlTextMeshes)->Name("GL/200 text meshes/changing")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The reference: SDL2's renderer (its OpenGL backend, batching on) drawing
// the same 2,000 sprites from one or eight textures, in our drawing order.
// range(1) = 1: the eight images side by side in one texture, drawn by
// source rect, as our atlas does.
void SdlRendererSprites(benchmark::State& state) {
    engine::GlRenderDevice::UseDriverThread(true);  // as GlScene's device asks, whichever runs first
    engine::test::UseAGlVideoDriver();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no SDL video");
        return;
    }
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Window* window = SDL_CreateWindow("ref", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        state.SkipWithError("no SDL renderer");
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    const int textureCount = static_cast<int>(state.range(0));
    const bool atlas = state.range(1) != 0;
    std::vector<SDL_Texture*> textures;
    const int textureWidth = atlas ? 32 * textureCount : 32;
    for (int i = 0; i < (atlas ? 1 : textureCount); ++i) {
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, textureWidth, 32);
        engine::Image image(textureWidth, 32);
        for (int x = 0; x < textureWidth; ++x)
            for (int y = 0; y < 32; ++y) image.SetPixel(x, y, engine::Color(1, 0.5f + 0.05f * (atlas ? x / 32 : i), 0.2f, 1));
        SDL_UpdateTexture(t, nullptr, image.Pixels().data(), textureWidth * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        textures.push_back(t);
    }
    // Our drawing order: sorting order, then texture, then creation.
    std::vector<int> order(kSprites);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (SpriteOrder(a) != SpriteOrder(b)) return SpriteOrder(a) < SpriteOrder(b);
        return SpriteTextureIndex(a, textureCount) < SpriteTextureIndex(b, textureCount);
    });
    // Same sprite size and places as the GL scene: 0.32 units of a 10-unit-tall view.
    const float pixelsPerUnit = kHeight / 10.0f;
    auto frame = [&] {
        SDL_SetRenderDrawColor(renderer, 48, 77, 120, 255);
        SDL_RenderClear(renderer);
        for (int i : order) {
            const engine::Vector2 p = SpritePosition(i);
            const int t = SpriteTextureIndex(i, textureCount);
            SDL_FRect dst{kWidth * 0.5f + (p.x - 0.16f) * pixelsPerUnit, kHeight * 0.5f - (p.y + 0.16f) * pixelsPerUnit,
                          0.32f * pixelsPerUnit, 0.32f * pixelsPerUnit};
            const SDL_Rect src{32 * t, 0, 32, 32};
            SDL_RenderCopyExF(renderer, textures[atlas ? 0 : static_cast<size_t>(t)], atlas ? &src : nullptr, &dst, 0,
                              nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderPresent(renderer);
    };
    frame();
    const CpuMeter cpu;
    for (auto _ : state) frame();
    cpu.Report(state);
    state.counters["driverThread"] = engine::test::MesaDriverThreadRuns();
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    state.SetLabel(info.name);
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(SdlRendererSprites)
    ->Name("SDL renderer/2000 sprites/textures/atlas")
    ->Args({1, 0})
    ->Args({8, 0})
    ->Args({8, 1})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// 500 characters of Arabic with vowel marks, digits and a placeholder.
std::string ArabicParagraph() {
    const std::string sentence =
        "\xD9\x8A\xD9\x8E\xD8\xB9\xD9\x88\xD8\xAF\xD9\x8F \xD8\xA7\xD9\x84\xD9\x86\xD9\x91\xD9\x8F\xD9\x88\xD8\xB1\xD9\x8F "
        "\xD8\xA5\xD9\x90\xD9\x84\xD9\x8E\xD9\x89 \xD8\xA7\xD9\x84\xD9\x85\xD9\x8E\xD8\xB9\xD9\x8E\xD8\xA7\xD8\xA8\xD9\x90\xD8\xAF\xD9\x90 "
        "\xD9\x81\xD9\x8A 2026 \xD9\x88\xD9\x8E\xD9\x84\xD9\x8E\xD8\xA7 {0}. ";
    std::string text;
    while (engine::Utf8::Length(text) < 500) text += sentence;
    std::u32string cps = engine::Utf8::Decode(text);
    cps.resize(500);
    return engine::Utf8::Encode(cps);
}

void ArabicDisplayOrder(benchmark::State& state) {
    const std::string paragraph = ArabicParagraph();
    for (auto _ : state) benchmark::DoNotOptimize(engine::Bidi::ToDisplayOrder(paragraph));
    state.counters["chars"] = 500;
}
BENCHMARK(ArabicDisplayOrder)->Name("Text/Arabic 500 chars/display order")->Unit(benchmark::kMicrosecond);

void ArabicLayout(benchmark::State& state) {
    engine::Statics::ResetAll();
    engine::ManualClock clock;
    engine::World world(&clock);
    world.MakeCurrent();
    world.CreateScene("Bench");
    auto* mesh = world.CreateObject("t")->AddComponent<engine::TextMesh>();
    mesh->fontSize = 28;
    mesh->wordWrapWidth = 600;
    mesh->rightToLeft = true;
    const std::string paragraph = ArabicParagraph();
    mesh->text = engine::Bidi::ToDisplayOrder(paragraph);
    mesh->Commit();  // glyphs rasterised once, as in a running game
    for (auto _ : state) {
        mesh->text = engine::Bidi::ToDisplayOrder(paragraph);
        mesh->Commit();
        benchmark::DoNotOptimize(mesh->Quads().data());
    }
    state.counters["lines"] = mesh->LineCount();
    state.counters["glyphs"] = static_cast<double>(mesh->Quads().size());
}
BENCHMARK(ArabicLayout)->Name("Text/Arabic 500 chars/display order + wrapped layout")->Unit(benchmark::kMicrosecond);

}  // namespace
