/*
 * Voice setters write into fixed slots and Mix() turns those slots into stereo output. Each Mix()
 * call resolves the bus gains, gives every playing voice its left and right target gains, picks
 * the voices to be heard and adds them block by block into a cleared buffer. Voices left out only
 * have their positions moved on. The gains reached in one call are stored in the voice and become
 * the start of the next call's ramp, so they must not be updated before all blocks are mixed.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// 20 dB is a factor of ten in amplitude: -20 dB gives 10^(-20/20) = 0.1. The floor returns a true
// zero, not 0.0001, so Mix() can treat the voices on such a bus as silent.
float DecibelsToLinear(float dB) {
    if (dB <= kSilentDecibels) return 0.0f;
    return std::pow(10.0f, dB / 20.0f);
}

// The zero test comes first because log10 of zero is minus infinity and of a negative number NaN.
// Tiny positive values are raised to the floor: 0.00001 would be -100 dB and comes back as -80.
float LinearToDecibels(float linear) {
    if (linear <= 0.0f) return kSilentDecibels;
    return std::max(kSilentDecibels, 20.0f * std::log10(linear));
}

Mixer::Mixer(MixerSettings settings) : settings_(settings) {
    // The minimums keep later code free of checks: the sample rate is a divisor, and bus 0 has to
    // exist for ResolveBusGains(). An audible limit of 0 is allowed and makes every playing voice
    // virtual.
    settings_.sampleRate = std::max(1, settings_.sampleRate);
    settings_.maxVoices = std::max(1, settings_.maxVoices);
    settings_.maxBuses = std::max(1, settings_.maxBuses);
    settings_.maxAudibleVoices = std::max(0, settings_.maxAudibleVoices);
    voices_.resize(static_cast<size_t>(settings_.maxVoices));
    buses_.resize(static_cast<size_t>(settings_.maxBuses));
    // Mix() pushes each slot at most once, so this capacity is enough and push_back never
    // reallocates there.
    playing_.reserve(voices_.size());
}

// ---------------------------------------------------------------------------
// voices

void Mixer::ResetVoice(int slot) {
    if (Valid(slot)) voices_[static_cast<size_t>(slot)] = Voice{};
}

// Volume, pitch, loop, bus and placement stay as they were; only ResetVoice() clears them. A null
// clip leaves the slot unable to play.
void Mixer::SetClip(int slot, const AudioClip* clip) {
    if (!Valid(slot)) return;
    Voice& v = voices_[static_cast<size_t>(slot)];
    // A new clip stops the old one, as an audio source does.
    v.clip = clip;
    v.frame = 0;
    v.playing = false;
    v.isVirtual = false;
}

void Mixer::Play(int slot, double frame) {
    if (!Valid(slot)) return;
    Voice& v = voices_[static_cast<size_t>(slot)];
    // A playing voice therefore has a clip with at least one frame, which Advance() and MixVoice()
    // rely on when they take fmod by the clip length.
    if (!v.clip || v.clip->Frames() == 0) return;
    v.playing = true;
    v.wasAudible = false;  // ramp in from silence
    Seek(slot, frame);
}

void Mixer::Stop(int slot) {
    if (!Valid(slot)) return;
    Voice& v = voices_[static_cast<size_t>(slot)];
    v.playing = false;
    v.isVirtual = false;
    v.frame = 0;
}

void Mixer::SetVolume(int slot, float volume) {
    if (Valid(slot)) voices_[static_cast<size_t>(slot)].volume = std::max(0.0f, volume);
}
// Positions only ever move forwards. At pitch 0 a voice holds its place in the clip and does not
// end by itself.
void Mixer::SetPitch(int slot, float pitch) {
    if (Valid(slot)) voices_[static_cast<size_t>(slot)].pitch = std::max(0.0f, pitch);
}
void Mixer::SetLoop(int slot, bool loop) {
    if (Valid(slot)) voices_[static_cast<size_t>(slot)].loop = loop;
}
// A bus out of range leaves the old one in place, so ComputeGains() can index buses_ without a
// check.
void Mixer::SetBus(int slot, int bus) {
    if (Valid(slot) && bus >= 0 && bus < static_cast<int>(buses_.size())) voices_[static_cast<size_t>(slot)].bus = bus;
}
void Mixer::SetSpatialBlend(int slot, float blend) {
    if (Valid(slot)) voices_[static_cast<size_t>(slot)].spatialBlend = Clamp01(blend);
}
void Mixer::SetVoicePosition(int slot, Vector3 position) {
    if (Valid(slot)) voices_[static_cast<size_t>(slot)].position = position;
}

void Mixer::Seek(int slot, double frame) {
    if (!Valid(slot)) return;
    Voice& v = voices_[static_cast<size_t>(slot)];
    const double last = v.clip ? static_cast<double>(v.clip->Frames()) : 0.0;
    v.frame = std::clamp(frame, 0.0, last);
    // A position at the very end of a looped clip is its start.
    if (v.loop && last > 0 && v.frame >= last) v.frame = 0;
}

bool Mixer::IsPlaying(int slot) const { return Valid(slot) && voices_[static_cast<size_t>(slot)].playing; }
bool Mixer::IsVirtual(int slot) const { return Valid(slot) && voices_[static_cast<size_t>(slot)].isVirtual; }
double Mixer::Frame(int slot) const { return Valid(slot) ? voices_[static_cast<size_t>(slot)].frame : 0.0; }
double Mixer::Seconds(int slot) const {
    if (!Valid(slot)) return 0.0;
    const Voice& v = voices_[static_cast<size_t>(slot)];
    return v.clip && v.clip->SampleRate() > 0 ? v.frame / v.clip->SampleRate() : 0.0;
}

// ---------------------------------------------------------------------------
// buses

void Mixer::SetBusParent(int bus, int parent) {
    if (bus <= 0 || bus >= static_cast<int>(buses_.size())) return;
    if (parent < 0 || parent >= bus) parent = 0;
    buses_[static_cast<size_t>(bus)].parent = parent;
}

void Mixer::SetBusGain(int bus, float dB) {
    if (bus < 0 || bus >= static_cast<int>(buses_.size())) return;
    buses_[static_cast<size_t>(bus)].gain = DecibelsToLinear(dB);
}

void Mixer::SetLowPass(float hz) { lowPass_.SetLowPass(hz, settings_.sampleRate); }

// Each parent has a lower index, so its total is ready when the child reads it. With the master at
// 0.5, bus 1 at 0.5 and bus 2 under bus 1 at 0.8, the totals are 0.5, 0.25 and 0.2.
void Mixer::ResolveBusGains() {
    buses_[0].totalGain = buses_[0].gain;
    for (size_t i = 1; i < buses_.size(); ++i) buses_[i].totalGain = buses_[i].gain * buses_[static_cast<size_t>(buses_[i].parent)].totalGain;
}

// ---------------------------------------------------------------------------
// mixing

void Mixer::ComputeGains(Voice& v) const {
    float gain = v.volume * buses_[static_cast<size_t>(v.bus)].totalGain;
    float pan = 0;
    if (v.spatialBlend > 0) {
        Vector3 offset = v.position - listener_;
        float distance = glm::length(offset);
        float attenuation = 1;
        if (distance >= settings_.maxDistance)
            attenuation = 0;
        else if (distance > settings_.minDistance)
            attenuation = settings_.minDistance / distance;
        // The blend fades between no attenuation and the full one. With minDistance 10, a voice 40
        // units away has attenuation 0.25; at blend 0.5 its gain is scaled by 0.625.
        gain *= LerpUnclamped(1.0f, attenuation, v.spatialBlend);
        if (settings_.panWidth > 0) pan = Clamp(offset.x / settings_.panWidth, -1, 1) * v.spatialBlend;
    }
    // Panning only lowers the far side and never boosts the near one. A pan of 0.5 gives left 0.5
    // and right 1 times the gain, and a pan of 0 leaves both at full gain.
    v.gainL = gain * std::min(1.0f, 1.0f - pan);
    v.gainR = gain * std::min(1.0f, 1.0f + pan);
}

// Moves a virtual voice by a whole Mix() call without reading samples, using the same step as
// MixVoice() so that it comes back in time with the others.
void Mixer::Advance(Voice& v, int frames) {
    const double length = static_cast<double>(v.clip->Frames());
    // Clip frames per output frame: a 24000 Hz clip at pitch 1 into 48000 Hz output steps by 0.5.
    const double step = static_cast<double>(v.pitch) * v.clip->SampleRate() / settings_.sampleRate;
    v.frame += step * frames;
    if (v.frame < length) return;
    if (v.loop) {
        // A short clip can loop several times in one call, so the remainder is taken instead of
        // one length subtracted: 250 in a clip of 100 frames becomes 50.
        v.frame = std::fmod(v.frame, length);
    } else {
        v.playing = false;
        v.isVirtual = false;
        v.frame = 0;
    }
}

namespace {
// Frames [first, first + count) of the output, reading from `frame` on, where
// every read stays below the clip's last frame: no bounds checks inside.
template <int Channels>
double MixRun(const float* data, double frame, double step, float* out, int first, int count, float startL, float dL, float startR,
              float dR) {
    for (int i = first; i < first + count; ++i) {
        const auto i0 = static_cast<int64_t>(frame);
        const float t = static_cast<float>(frame - static_cast<double>(i0));
        // The index counts from the start of the Mix() call, not of this run, so the ramp carries
        // on smoothly across blocks. The + 1 makes the call's last frame land on the target gain.
        const float gl = startL + dL * static_cast<float>(i + 1);
        const float gr = startR + dR * static_cast<float>(i + 1);
        if constexpr (Channels == 1) {
            const float a = data[i0];
            const float sample = a + (data[i0 + 1] - a) * t;
            out[2 * i] += sample * gl;
            out[2 * i + 1] += sample * gr;
        } else {
            const float aL = data[2 * i0], aR = data[2 * i0 + 1];
            out[2 * i] += (aL + (data[2 * i0 + 2] - aL) * t) * gl;
            out[2 * i + 1] += (aR + (data[2 * i0 + 3] - aR) * t) * gr;
        }
        frame += step;
    }
    return frame;
}

// The same for a voice that reads its clip at the output rate (pitch 1): the
// fraction between two clip frames never changes, so the loop is plain array
// arithmetic the compiler vectorises. `Lerp` false: on the clip's own frames.
// `Ramped` false: the gains hold through the block.
template <int Channels, bool Lerp, bool Ramped>
void MixUnit(const float* __restrict src, float t, float* __restrict out, int first, int count, float startL, float dL,
             float startR, float dR) {
    // src already points at the run's first clip frame, while out is the start of the whole
    // buffer, so only the output needs the offset.
    float* __restrict dst = out + 2 * first;
    for (int i = 0; i < count; ++i) {
        float gl = startL, gr = startR;
        if constexpr (Ramped) {
            const float k = static_cast<float>(first + i + 1);
            gl = startL + dL * k;
            gr = startR + dR * k;
        }
        float l, r;
        if constexpr (Channels == 1) {
            l = r = Lerp ? src[i] + (src[i + 1] - src[i]) * t : src[i];
        } else {
            l = Lerp ? src[2 * i] + (src[2 * i + 2] - src[2 * i]) * t : src[2 * i];
            r = Lerp ? src[2 * i + 1] + (src[2 * i + 3] - src[2 * i + 1]) * t : src[2 * i + 1];
        }
        dst[2 * i] += l * gl;
        dst[2 * i + 1] += r * gr;
    }
}

// Chooses the loop once per run, so that no sample pays for the tests. With t at 0 the chosen loop
// does not read the following clip frame at all.
template <int Channels>
void MixUnitRun(const float* src, float t, float* out, int first, int count, float startL, float dL, float startR, float dR) {
    const bool ramped = dL != 0 || dR != 0;
    if (t != 0) {
        ramped ? MixUnit<Channels, true, true>(src, t, out, first, count, startL, dL, startR, dR)
               : MixUnit<Channels, true, false>(src, t, out, first, count, startL, dL, startR, dR);
    } else {
        ramped ? MixUnit<Channels, false, true>(src, t, out, first, count, startL, dL, startR, dR)
               : MixUnit<Channels, false, false>(src, t, out, first, count, startL, dL, startR, dR);
    }
}
}  // namespace

// Adds one voice to one block. v.frame carries the position from block to block, while the gains
// come from the position within the whole call of `frames`.
void Mixer::MixVoice(Voice& v, float* out, int first, int count, int frames) {
    const AudioClip& clip = *v.clip;
    const float* data = clip.Data();
    const int64_t length = clip.Frames();
    const int channels = clip.Channels();
    const double step = static_cast<double>(v.pitch) * clip.SampleRate() / settings_.sampleRate;
    // A voice that was not heard in the last call starts its ramp at silence, whatever gains it
    // still has stored.
    const float startL = v.wasAudible ? v.lastGainL : 0.0f;
    const float startR = v.wasAudible ? v.lastGainR : 0.0f;
    // Divided by the frames of the call, not of the block. Going from 0 to 1 over 512 frames, the
    // first block of 256 ends at 0.5 and the second at 1.
    const float dL = (v.gainL - startL) / static_cast<float>(frames);
    const float dR = (v.gainR - startR) / static_cast<float>(frames);
    const double safeEnd = static_cast<double>(length - 1);  // below it, frame + 1 is in the clip
    double frame = v.frame;

    const int end = first + count;
    for (int i = first; i < end;) {
        // The long stretch away from the clip's end, without checks...
        int run = 0;
        if (frame < safeEnd) {
            // Counts the output frames whose read position is still below safeEnd. With safeEnd
            // 99, frame 97.5 and step 1 this is ceil(1.5) = 2, reading at 97.5 and 98.5. At step 0
            // the position never moves, so the whole count fits.
            const double left = step > 0 ? std::ceil((safeEnd - frame) / step) : static_cast<double>(count);
            // The smaller value is taken as a double before the cast, because a tiny step can make
            // `left` larger than an int holds.
            run = static_cast<int>(std::min<double>(end - i, left));
        }
        if (run > 0) {
            if (step == 1.0) {
                const auto i0 = static_cast<int64_t>(frame);
                const float t = static_cast<float>(frame - static_cast<double>(i0));
                const float* src = data + i0 * channels;
                channels == 1 ? MixUnitRun<1>(src, t, out, i, run, startL, dL, startR, dR)
                              : MixUnitRun<2>(src, t, out, i, run, startL, dL, startR, dR);
                frame += run;
            } else {
                frame = channels == 1 ? MixRun<1>(data, frame, step, out, i, run, startL, dL, startR, dR)
                                      : MixRun<2>(data, frame, step, out, i, run, startL, dL, startR, dR);
            }
            i += run;
            if (i >= end) break;
        }
        // ...then one frame at the end: wrap to the start, or stop.
        const auto i0 = static_cast<int64_t>(frame);
        const float t = static_cast<float>(frame - static_cast<double>(i0));
        int64_t i1 = i0 + 1;
        // Past the last frame a loop blends into frame 0 and a one-shot into silence. At 99.25 in
        // a one-shot of 100 frames the output is 0.75 of the last sample.
        const bool hasNext = i1 < length || v.loop;
        if (i1 >= length) i1 = 0;
        const float gl = startL + dL * static_cast<float>(i + 1);
        const float gr = startR + dR * static_cast<float>(i + 1);
        for (int c = 0; c < 2; ++c) {
            // A mono clip feeds its single channel to both sides.
            const int ch = c < channels ? c : 0;
            const float a = data[i0 * channels + ch];
            const float b = hasNext ? data[i1 * channels + ch] : 0.0f;
            out[2 * i + c] += (a + (b - a) * t) * (c == 0 ? gl : gr);
        }
        ++i;
        frame += step;
        if (frame >= static_cast<double>(length)) {
            if (!v.loop) {
                // The rest of the block gets nothing more from this voice, and Mix() skips it in
                // the blocks that follow.
                v.playing = false;
                v.isVirtual = false;
                frame = 0;
                break;
            }
            frame = std::fmod(frame, static_cast<double>(length));
        }
    }
    v.frame = frame;
}

void Mixer::Mix(float* out, int frames) {
    // Voices add to the output, so it has to start at zero.
    std::fill(out, out + 2 * static_cast<size_t>(std::max(0, frames)), 0.0f);
    audibleCount_ = 0;
    if (frames <= 0) return;
    ResolveBusGains();

    playing_.clear();
    for (size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        if (!v.playing || !v.clip) continue;
        ComputeGains(v);
        playing_.push_back(static_cast<int>(i));
    }
    auto loudness = [this](int slot) {
        const Voice& v = voices_[static_cast<size_t>(slot)];
        return std::max(v.gainL, v.gainR);
    };
    // Silent voices first out (after one last block that ramps them down),
    // then the quietest beyond the limit.
    auto audibleEnd = std::partition(playing_.begin(), playing_.end(), [&](int s) {
        const Voice& v = voices_[static_cast<size_t>(s)];
        // A voice faded to zero stays in for the call that ramps it down. That call stores last
        // gains of 0, so the next one puts it among the virtual voices.
        return loudness(s) > 0 || (v.wasAudible && std::max(v.lastGainL, v.lastGainR) > 0);
    });
    const auto limit = static_cast<std::ptrdiff_t>(settings_.maxAudibleVoices);
    if (audibleEnd - playing_.begin() > limit) {
        // Only the split matters, not the order within each part, so a full sort is not needed.
        // With 70 candidates and a limit of 64, the 6 quietest fall behind it. Ties go to the
        // lower slot, which keeps equally loud voices from swapping places between calls.
        std::nth_element(playing_.begin(), playing_.begin() + limit, audibleEnd,
                         [&](int a, int b) { return loudness(a) > loudness(b) || (loudness(a) == loudness(b) && a < b); });
        audibleEnd = playing_.begin() + limit;
    }
    // Block by block, every audible voice into the same stretch of the output,
    // which stays in the cache; the gains ramp over the whole call.
    for (int first = 0; first < frames; first += kMixBlockFrames) {
        const int count = std::min(kMixBlockFrames, frames - first);
        for (auto it = playing_.begin(); it != audibleEnd; ++it) {
            Voice& v = voices_[static_cast<size_t>(*it)];
            // A one-shot may have ended in an earlier block of this same call.
            if (v.playing) MixVoice(v, out, first, count, frames);
        }
    }
    for (auto it = playing_.begin(); it != playing_.end(); ++it) {
        Voice& v = voices_[static_cast<size_t>(*it)];
        // Runs after the last block because MixVoice() reads wasAudible and the last gains in
        // every block; changing them earlier would break the ramp.
        if (it < audibleEnd) {
            v.isVirtual = false;
            v.wasAudible = true;
            v.lastGainL = v.gainL;
            v.lastGainR = v.gainR;
            ++audibleCount_;
        } else {
            // Set before Advance(), which clears the flag again if a one-shot ends there.
            v.isVirtual = true;
            // When the voice is heard again, it ramps up from silence.
            v.wasAudible = false;
            Advance(v, frames);
        }
    }
    lowPass_.Process(out, frames);
}

}  // namespace engine
