// Mixing cost: 64 looped voices into one second of 48 kHz stereo, by our
// Mixer directly, by our SDL device through SDL's audio thread, and by
// SDL2_mixer (the library a C++ game would otherwise pick) through the same
// thread. SDL2_mixer has no per-channel pitch, so its reference mixes the
// same 64 clips at their own speed; our mixer is measured both with and
// without pitch. The SDL runs use the "disk" driver writing to /dev/null with
// no delay, so each runs as fast as its mixing allows.
#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/SdlAudioDevice.h"

namespace {

constexpr int kRate = 48000;
constexpr int kVoices = 64;
constexpr int kBlock = 1024;

const bool kDiskDriver = [] {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    return true;
}();

// 64 different two-second tones, mono float at the device rate.
std::vector<std::vector<float>> Tones() {
    std::vector<std::vector<float>> tones(kVoices);
    for (int v = 0; v < kVoices; ++v) {
        tones[v].resize(2 * kRate);
        const double hz = 110.0 * std::pow(2.0, v / 12.0 * 0.5);
        for (size_t i = 0; i < tones[v].size(); ++i) tones[v][i] = 0.5f * static_cast<float>(std::sin(6.283185307179586 * hz * i / kRate));
    }
    return tones;
}

std::vector<engine::AudioClipPtr> Clips() {
    std::vector<engine::AudioClipPtr> clips;
    for (auto& t : Tones()) clips.push_back(std::make_shared<engine::AudioClip>("tone", kRate, 1, t));
    return clips;
}

float PitchOf(int v, bool pitched) { return pitched ? 0.75f + 0.5f * static_cast<float>(v) / kVoices : 1.0f; }

// ---------------------------------------------------------------------------

void BM_OurMixer(benchmark::State& state) {
    const bool pitched = state.range(0) != 0;
    auto clips = Clips();
    engine::Mixer mixer(engine::MixerSettings{kRate, 128, 8, kVoices});
    for (int v = 0; v < kVoices; ++v) {
        mixer.SetClip(v, clips[v].get());
        mixer.SetLoop(v, true);
        mixer.SetVolume(v, 0.5f);
        mixer.SetPitch(v, PitchOf(v, pitched));
        mixer.Play(v, 0);
    }
    std::vector<float> out(2 * kBlock);
    for (auto _ : state) {
        for (int done = 0; done < kRate; done += kBlock) mixer.Mix(out.data(), std::min(kBlock, kRate - done));
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["audio_seconds_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OurMixer)->Arg(1)->Arg(0)->ArgName("pitch")->Unit(benchmark::kMillisecond);

// Waits until the audio thread has mixed one more second.
struct FrameCounter {
    std::atomic<int64_t> frames{0};
    std::mutex m;
    std::condition_variable cv;
    void Add(int64_t n) {
        frames.fetch_add(n);
        cv.notify_all();
    }
    void WaitFor(int64_t target) {
        std::unique_lock lock(m);
        while (frames.load() < target) cv.wait_for(lock, std::chrono::milliseconds(1));
    }
};

void BM_OurSdlDevice(benchmark::State& state) {
    const bool pitched = state.range(0) != 0;
    engine::SdlAudioDevice::Options options;
    options.sampleRate = kRate;
    options.bufferFrames = kBlock;
    options.maxAudibleVoices = kVoices;
    auto device = engine::SdlAudioDevice::Open(options);
    if (!device) {
        state.SkipWithError("no SDL audio");
        return;
    }
    auto clips = Clips();
    for (int v = 0; v < kVoices; ++v) {
        const engine::VoiceId id = device->CreateVoice();
        device->SetClip(id, clips[v]);
        device->SetLoop(id, true);
        device->SetVolume(id, 0.5f);
        device->SetPitch(id, PitchOf(v, pitched));
        device->Play(id, 0);
    }
    device->Flush();
    device->WaitForMixedFrames(kRate / 4, 10);
    for (auto _ : state) device->WaitForMixedFrames(device->MixedFrames() + kRate, 60);
    state.counters["audio_seconds_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OurSdlDevice)->Arg(1)->Arg(0)->ArgName("pitch")->Unit(benchmark::kMillisecond)->UseRealTime();

FrameCounter* mixCounter = nullptr;
void CountPostMix(void*, Uint8*, int len) {
    if (mixCounter) mixCounter->Add(len / static_cast<int>(2 * sizeof(float)));
}

void BM_SdlMixerReference(benchmark::State& state) {
    if (Mix_OpenAudioDevice(kRate, AUDIO_F32SYS, 2, kBlock, nullptr, 0) != 0) {
        state.SkipWithError(Mix_GetError());
        return;
    }
    Mix_AllocateChannels(kVoices);
    // Chunks in the device's own format, as Mix_QuickLoad_RAW wants them.
    std::vector<std::vector<float>> stereo;
    std::vector<Mix_Chunk*> chunks;
    for (auto& t : Tones()) {
        std::vector<float> s(2 * t.size());
        for (size_t i = 0; i < t.size(); ++i) s[2 * i] = s[2 * i + 1] = t[i];
        stereo.push_back(std::move(s));
        chunks.push_back(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(stereo.back().data()), static_cast<Uint32>(stereo.back().size() * sizeof(float))));
    }
    Mix_Volume(-1, MIX_MAX_VOLUME / 2);
    FrameCounter counter;
    mixCounter = &counter;
    Mix_SetPostMix(&CountPostMix, nullptr);
    for (int v = 0; v < kVoices; ++v) Mix_PlayChannel(v, chunks[v], -1);
    counter.WaitFor(kRate / 4);
    for (auto _ : state) counter.WaitFor(counter.frames.load() + kRate);
    state.counters["audio_seconds_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
    mixCounter = nullptr;
    Mix_CloseAudio();
    for (Mix_Chunk* c : chunks) Mix_FreeChunk(c);
    Mix_Quit();
}
BENCHMARK(BM_SdlMixerReference)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
