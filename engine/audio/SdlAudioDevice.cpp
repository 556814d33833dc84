/*
 * Connects the main thread to a mixer that runs in SDL's audio callback. Commands gather in
 * staged_, Flush() moves them to handoff_ under a mutex, and Render() swaps them into applying_
 * and plays them into the mixer. After mixing, Render() publishes each slot's state through
 * atomics together with the serial of the last command behind it. The main thread trusts a
 * published state only once that serial has caught up with its own, and retired clips are held
 * until the commands up to their serial were applied.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"

namespace engine {

// Returns null when there is no audio subsystem or no output device, after logging a warning, so
// the caller has to be ready for that.
std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(const Options& options) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("SdlAudioDevice: no audio: ") + SDL_GetError());
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = options.sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(std::clamp(options.bufferFrames, 64, 8192));
    want.callback = &SdlAudioDevice::Callback;
    // The device is made before the callback can run: it starts paused.
    auto device = std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(options, 0, options.sampleRate, want.samples));
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // The last argument allows no changes, so SDL converts if the hardware differs and the
    // callback still gets stereo float at the requested rate, which Render() and the mixer count
    // on.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        Log::Warning(std::string("SdlAudioDevice: cannot open the output: ") + SDL_GetError());
        device.reset();  // its destructor quits the subsystem
        return nullptr;
    }
    // Stays 0 until the open succeeds, which tells the destructor and Pause() whether there is a
    // device to act on.
    device->deviceId_ = id;
    device->bufferFrames_ = have.samples;
    Log::Info(std::string("SdlAudioDevice: ") + SDL_GetCurrentAudioDriver() + ", " + std::to_string(have.freq) + " Hz, " +
              std::to_string(have.samples) + " frames per block");
    if (!options.startPaused) SDL_PauseAudioDevice(id, 0);
    return device;
}

SdlAudioDevice::SdlAudioDevice(const Options& options, uint32_t deviceId, int sampleRate, int bufferFrames)
    : AudioDevice(options.maxVoices, options.maxBuses),
      deviceId_(deviceId),
      sampleRate_(sampleRate),
      bufferFrames_(bufferFrames),
      mixer_(MixerSettings{sampleRate, options.maxVoices, options.maxBuses, options.maxAudibleVoices}),
      slotSerial_(static_cast<size_t>(std::max(1, options.maxVoices)), 0),
      published_(new Published[static_cast<size_t>(std::max(1, options.maxVoices))]) {
    staged_.reserve(256);
    // Render() swaps these two buffers, so both get the same capacity.
    handoff_.reserve(1024);
    applying_.reserve(1024);
}

SdlAudioDevice::~SdlAudioDevice() {
    // Closing comes first: the callback uses the mixer and the buffers, which are destroyed after
    // this body.
    if (deviceId_ != 0) SDL_CloseAudioDevice(deviceId_);  // joins the audio thread
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Pause(bool paused) {
    if (deviceId_ != 0) SDL_PauseAudioDevice(deviceId_, paused ? 1 : 0);
}

// ---------------------------------------------------------------------------
// main thread

void SdlAudioDevice::Apply(const AudioCommand& command) { staged_.push_back(command); }

// Holds a reference to the clip until Flush() sees that the audio thread has applied the commands
// up to `serial`. The mixer has only a raw pointer, so dropping it sooner could leave a voice
// reading freed samples.
void SdlAudioDevice::Retire(AudioClipPtr clip, uint64_t serial) { retired_.emplace_back(serial, std::move(clip)); }

void SdlAudioDevice::Flush() {
    if (!staged_.empty()) {
        // The lock covers only the append, which keeps short the time in which Render() can fail
        // to get it.
        std::lock_guard lock(handoffMutex_);
        handoff_.insert(handoff_.end(), staged_.begin(), staged_.end());
    }
    staged_.clear();
    // Pairs with the release store at the end of Render(). A clip retired at serial 12 stays while
    // 11 is applied and goes once 12 is.
    const uint64_t applied = appliedSerial_.load(std::memory_order_acquire);
    std::erase_if(retired_, [applied](const auto& r) { return r.first <= applied; });
}

// The frame time is ignored because positions advance with the frames mixed in the callback.
void SdlAudioDevice::Update(float) { Flush(); }

// True once the audio thread has published a state that includes the slot's latest change. If that
// change has serial 40 and the published one is 37, the callers answer from the main thread's own
// state, so a voice just started does not read as stopped. The acquire here lets them load the
// other fields relaxed.
bool SdlAudioDevice::Caught(int slot) const {
    return published_[static_cast<size_t>(slot)].serial.load(std::memory_order_acquire) >= StateOf(slot).stateSerial;
}

double SdlAudioDevice::Position(VoiceId voice) const {
    const int slot = SlotOf(voice);
    if (slot < 0) return 0.0;
    if (!Caught(slot)) return StateOf(slot).seconds;
    return published_[static_cast<size_t>(slot)].seconds.load(std::memory_order_relaxed);
}

bool SdlAudioDevice::IsPlaying(VoiceId voice) const {
    const int slot = SlotOf(voice);
    if (slot < 0) return false;
    if (!Caught(slot)) return StateOf(slot).playing;
    return published_[static_cast<size_t>(slot)].playing.load(std::memory_order_relaxed);
}

// Until the audio thread has caught up, a voice counts as not virtual.
bool SdlAudioDevice::IsVirtual(VoiceId voice) const {
    const int slot = SlotOf(voice);
    return slot >= 0 && Caught(slot) && published_[static_cast<size_t>(slot)].isVirtual.load(std::memory_order_relaxed);
}

// `frames` is a running total, not a number from now on. The total is tested before the deadline,
// so a target already reached returns true even with a timeout of 0.
bool SdlAudioDevice::WaitForMixedFrames(int64_t frames, double timeoutSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    std::unique_lock lock(waitMutex_);
    while (MixedFrames() < frames) {
        // Short slices: the callback notifies without the lock, so a wake-up can be missed.
        if (std::chrono::steady_clock::now() >= deadline) return false;
        mixed_.wait_for(lock, std::chrono::milliseconds(5));
    }
    return true;
}

// ---------------------------------------------------------------------------
// audio thread

void SdlAudioDevice::Callback(void* self, uint8_t* stream, int length) {
    // SDL gives the length in bytes, and a stereo float frame takes 8: 4096 bytes are 512 frames.
    static_cast<SdlAudioDevice*>(self)->Render(reinterpret_cast<float*>(stream), length / static_cast<int>(2 * sizeof(float)));
}

void SdlAudioDevice::ApplyToMixer(const AudioCommand& c) {
    using K = AudioCommand::Kind;
    switch (c.kind) {
        case K::ResetVoice: mixer_.ResetVoice(c.slot); break;
        case K::Clip: mixer_.SetClip(c.slot, c.clip); break;
        case K::Play: mixer_.Play(c.slot, c.value); break;
        case K::Stop: mixer_.Stop(c.slot); break;
        case K::Volume: mixer_.SetVolume(c.slot, static_cast<float>(c.value)); break;
        case K::Pitch: mixer_.SetPitch(c.slot, static_cast<float>(c.value)); break;
        case K::Loop: mixer_.SetLoop(c.slot, c.value != 0); break;
        case K::Bus: mixer_.SetBus(c.slot, static_cast<int>(c.value)); break;
        case K::SpatialBlend: mixer_.SetSpatialBlend(c.slot, static_cast<float>(c.value)); break;
        case K::VoicePosition: mixer_.SetVoicePosition(c.slot, c.vector); break;
        case K::Seek: mixer_.Seek(c.slot, c.value); break;
        case K::BusParent: mixer_.SetBusParent(c.slot, static_cast<int>(c.value)); break;
        case K::BusGain: mixer_.SetBusGain(c.slot, static_cast<float>(c.value)); break;
        case K::LowPass: mixer_.SetLowPass(static_cast<float>(c.value)); break;
        case K::Listener: mixer_.SetListener(c.vector); break;
    }
    using enum AudioCommand::Kind;
    // Only these kinds change what is played or where, so only they move the slot's serial. The
    // test on the kind also keeps bus commands out, whose slot is a bus index: a gain for bus 3
    // must not mark voice 3 as updated.
    if (c.slot >= 0 && c.slot < static_cast<int>(slotSerial_.size()) &&
        (c.kind == ResetVoice || c.kind == Clip || c.kind == Play || c.kind == Stop || c.kind == Seek))
        slotSerial_[static_cast<size_t>(c.slot)] = c.serial;
}

void SdlAudioDevice::Render(float* out, int frames) {
    // The callback must not wait for the main thread. If the lock is taken, applying_ is still
    // empty from the last call and the commands are picked up by a later callback.
    if (handoffMutex_.try_lock()) {
        // A swap copies no commands and hands the emptied buffer back for the next Flush().
        std::swap(handoff_, applying_);
        handoffMutex_.unlock();
    }
    uint64_t applied = appliedSerial_.load(std::memory_order_relaxed);
    for (const AudioCommand& c : applying_) {
        ApplyToMixer(c);
        // Starts from the last value and takes the maximum, so the applied serial never goes
        // backwards, even when no commands came in.
        applied = std::max(applied, c.serial);
    }
    applying_.clear();

    mixer_.Mix(out, frames);

    for (size_t slot = 0; slot < slotSerial_.size(); ++slot) {
        const int s = static_cast<int>(slot);
        Published& p = published_[slot];
        p.playing.store(mixer_.IsPlaying(s), std::memory_order_relaxed);
        p.isVirtual.store(mixer_.IsVirtual(s), std::memory_order_relaxed);
        p.seconds.store(mixer_.Seconds(s), std::memory_order_relaxed);
        // Stored last with release, so a reader that sees this serial also sees the three values
        // above, or newer ones.
        p.serial.store(slotSerial_[slot], std::memory_order_release);
    }
    // From here on Flush() may drop clips retired up to this serial, so it has to follow the loop
    // that applied the commands.
    appliedSerial_.store(applied, std::memory_order_release);
    mixedFrames_.fetch_add(frames, std::memory_order_acq_rel);
    mixed_.notify_all();
}

}  // namespace engine
