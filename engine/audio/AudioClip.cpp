/*
 * Turns WAV and Ogg Vorbis input, from disk or memory, into interleaved float clips. Each format
 * has a file and a memory entry point that meet in one shared helper, DecodeWav or FromShorts,
 * which checks the channel count, converts the samples and frees the decoder's buffer. Failures
 * are logged and come back as null.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>

#include "engine/core/Log.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace engine {

// Rejected arguments leave the rate, channels and frames at zero and the samples empty. Otherwise
// a trailing partial frame is cut: 5 stereo samples give 2 frames and keep 4 samples.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)) {
    if (sampleRate <= 0 || (channels != 1 && channels != 2)) return;
    sampleRate_ = sampleRate;
    channels_ = channels;
    frames_ = static_cast<int64_t>(samples.size() / static_cast<size_t>(channels));
    samples.resize(static_cast<size_t>(frames_ * channels));
    samples_ = std::move(samples);
}

namespace {

// The dot is sought after the directory is cut off, so dotted folders do no harm:
// "a.b/kick.loop.wav" gives "kick.loop".
std::string BaseName(const std::string& path) {
    auto slash = path.find_last_of("/\\");
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    auto dot = file.find_last_of('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

std::string LowerExtension(const std::string& path) {
    auto dot = path.find_last_of('.');
    if (dot == std::string::npos) return {};
    std::string ext = path.substr(dot);
    // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the unsigned cast.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// SDL_LoadWAV_RW frees the stream (freesrc = 1) in every case.
AudioClipPtr DecodeWav(SDL_RWops* rw, const std::string& name) {
    if (!rw) {
        Log::Warning("AudioClip: cannot open '" + name + "': " + SDL_GetError());
        return nullptr;
    }
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) {
        Log::Warning("AudioClip: cannot read WAV '" + name + "': " + SDL_GetError());
        return nullptr;
    }
    if (spec.channels != 1 && spec.channels != 2) {
        SDL_FreeWAV(buffer);
        Log::Warning("AudioClip: '" + name + "' has " + std::to_string(spec.channels) + " channels; only mono and stereo are played");
        return nullptr;
    }
    SDL_AudioCVT cvt;
    // Channels and rate are the same on both sides, so only the sample format changes. The result
    // is negative for an unsupported format and 0 when the data is already float.
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, spec.channels, spec.freq) < 0) {
        SDL_FreeWAV(buffer);
        Log::Warning("AudioClip: unsupported WAV format in '" + name + "'");
        return nullptr;
    }
    // SDL converts in place, so the buffer must hold the largest intermediate size: 1000 bytes of
    // 16-bit audio with a multiplier of 2 need 2000 bytes.
    std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::copy(buffer, buffer + length, work.begin());
    // The samples now live in the vector, so the returns below have no SDL buffer left to free.
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        Log::Warning("AudioClip: cannot convert '" + name + "': " + SDL_GetError());
        return nullptr;
    }
    // len_cvt is filled in only by a conversion; data that was already float keeps its loaded
    // length.
    size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : static_cast<size_t>(length);
    std::vector<float> samples(bytes / sizeof(float));
    std::copy(work.data(), work.data() + samples.size() * sizeof(float), reinterpret_cast<Uint8*>(samples.data()));
    return std::make_shared<AudioClip>(name, spec.freq, spec.channels, std::move(samples));
}

// Takes ownership of data, which stb_vorbis allocates with malloc, so each path out must free it.
// A failed decode shows as a negative frame count, and freeing null is harmless.
AudioClipPtr FromShorts(short* data, int frames, int channels, int rate, const std::string& name) {
    if (frames < 0 || !data) {
        Log::Warning("AudioClip: cannot read Ogg Vorbis '" + name + "'");
        std::free(data);
        return nullptr;
    }
    if (channels != 1 && channels != 2) {
        std::free(data);
        Log::Warning("AudioClip: '" + name + "' has " + std::to_string(channels) + " channels; only mono and stereo are played");
        return nullptr;
    }
    std::vector<float> samples(static_cast<size_t>(frames) * static_cast<size_t>(channels));
    // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(data[i]) / 32768.0f;
    std::free(data);
    return std::make_shared<AudioClip>(name, rate, channels, std::move(samples));
}

}  // namespace

AudioClipPtr AudioClip::LoadWav(const std::string& path) { return DecodeWav(SDL_RWFromFile(path.c_str(), "rb"), BaseName(path)); }

AudioClipPtr AudioClip::LoadWavMemory(const void* data, size_t size, std::string name) {
    // SDL takes the size as an int, so a larger one would not survive the cast below.
    if (!data || size == 0 || size > INT_MAX) {
        Log::Warning("AudioClip: empty WAV data for '" + name + "'");
        return nullptr;
    }
    // SDL reads the caller's bytes in place, so they must stay valid until the decode returns; the
    // clip holds its own samples.
    return DecodeWav(SDL_RWFromConstMem(data, static_cast<int>(size)), name);
}

AudioClipPtr AudioClip::LoadOgg(const std::string& path) {
    int channels = 0, rate = 0;
    short* data = nullptr;
    int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &data);
    // On failure channels and rate may still be 0; FromShorts tests the frame count first, so the
    // log reports a read error and not a channel error.
    return FromShorts(data, frames, channels, rate, BaseName(path));
}

AudioClipPtr AudioClip::LoadOggMemory(const void* bytes, size_t size, std::string name) {
    if (!bytes || size == 0 || size > INT_MAX) {
        Log::Warning("AudioClip: empty Ogg Vorbis data for '" + name + "'");
        return nullptr;
    }
    int channels = 0, rate = 0;
    short* data = nullptr;
    int frames = stb_vorbis_decode_memory(static_cast<const unsigned char*>(bytes), static_cast<int>(size), &channels, &rate, &data);
    return FromShorts(data, frames, channels, rate, name);
}

// Chosen by extension alone; the contents are not probed.
AudioClipPtr AudioClip::Load(const std::string& path) {
    std::string ext = LowerExtension(path);
    if (ext == ".wav") return LoadWav(path);
    if (ext == ".ogg") return LoadOgg(path);
    Log::Warning("AudioClip: '" + path + "' is neither .wav nor .ogg");
    return nullptr;
}

}  // namespace engine
