// Mixing cost: 64 looped voices into one second of 48 kHz stereo.
//
// BM_Device_* are the pairs to compare: the same tones through SDL's audio
// thread on the same driver, in the same format (float stereo, 1024-frame
// blocks) and waited for the same way, by our SDL device and by SDL2_mixer
// (the library a C++ game would otherwise pick). The driver is "disk"
// writing to /dev/null with no delay, so each runs as fast as its mixing
// allows. SDL2_mixer has no per-channel pitch: its run is the reference for
// ours at pitch 1 (pitched:0); ours with pitched voices (pitched:1) is shown
// beside it, not against it.
//
// BM_MixerAlone_Ours is our Mixer called directly, with no device: a figure
// of its own, with no SDL2_mixer counterpart (SDL2_mixer only mixes inside
// its device's callback). Never set it against a BM_Device_* run.
#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>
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

void BM_MixerAlone_Ours(benchmark::State& state) {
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
BENCHMARK(BM_MixerAlone_Ours)->Arg(0)->Arg(1)->ArgName("pitched")->Unit(benchmark::kMillisecond);

// Both device runs wait the same way: polling the frames their audio thread
// has mixed, in short sleeps.
void WaitForFrames(const std::function<int64_t()>& mixed, int64_t target) {
    while (mixed() < target) std::this_thread::sleep_for(std::chrono::microseconds(100));
}

// One second of audio per iteration, after a quarter second of warm-up.
void TimeSeconds(benchmark::State& state, const std::function<int64_t()>& mixed) {
    WaitForFrames(mixed, kRate / 4);
    for (auto _ : state) WaitForFrames(mixed, mixed() + kRate);
    state.counters["audio_seconds_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Device_Ours(benchmark::State& state) {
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
    TimeSeconds(state, [&] { return device->MixedFrames(); });
}
BENCHMARK(BM_Device_Ours)->Arg(0)->Arg(1)->ArgName("pitched")->Unit(benchmark::kMillisecond)->UseRealTime();

std::atomic<int64_t> sdlMixerFrames{0};
void CountPostMix(void*, Uint8*, int len) { sdlMixerFrames.fetch_add(len / static_cast<int>(2 * sizeof(float))); }

void BM_Device_SdlMixer(benchmark::State& state) {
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
    sdlMixerFrames = 0;
    Mix_SetPostMix(&CountPostMix, nullptr);
    for (int v = 0; v < kVoices; ++v) Mix_PlayChannel(v, chunks[v], -1);
    TimeSeconds(state, [] { return sdlMixerFrames.load(); });
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    for (Mix_Chunk* c : chunks) Mix_FreeChunk(c);
    Mix_Quit();
}
BENCHMARK(BM_Device_SdlMixer)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
