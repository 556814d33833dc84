/*
 * Decides which modifier applies to a wave and answers the questions about duration, camera and
 * mob groups from it. Loaded turns changed wave texts into activations and then drops the one-wave
 * cache that GetModifier keeps. The duration and camera queries go through that cache, so asking
 * several of them for one wave costs one search. AreMobsEnabled does its own search, because the
 * activation it needs may sit in a later modifier than the cached one.
 */
#include "game/runs/RunModifiers.h"

#include <algorithm>
#include <charconv>

#include "game/presentation/CameraShake.h"
#include "game/runs/RunMobs.h"

namespace morvex {

void RunModifiersModifier::Describe(engine::RecordBuilder<RunModifiersModifier>& r) {
    r.Field("id", &RunModifiersModifier::id);
    r.Field("index", &RunModifiersModifier::index);
    r.Field("display", &RunModifiersModifier::display);
    r.Field("name", &RunModifiersModifier::name);
    r.Field("waveTitle", &RunModifiersModifier::waveTitle);
    r.Field("waveSubtitle", &RunModifiersModifier::waveSubtitle);
    r.Field("waveDuration", &RunModifiersModifier::waveDuration);
    r.Field("preWaveCutscene", &RunModifiersModifier::preWaveCutscene);
    r.Field("postWaveCutscene", &RunModifiersModifier::postWaveCutscene);
    r.Field("preWaveVideo", &RunModifiersModifier::preWaveVideo);
    r.Field("postWaveVideo", &RunModifiersModifier::postWaveVideo);
    r.Field("cameraOffset", &RunModifiersModifier::cameraOffset);
    r.Field("cameraShake", &RunModifiersModifier::cameraShake);
    r.Field("mobsActivations", &RunModifiersModifier::mobsActivations);
    r.Field("difficultyFactor", &RunModifiersModifier::difficultyFactor);
    r.Field("waves", &RunModifiersModifier::waves);
    r.Field("_waves", &RunModifiersModifier::_waves);
    r.Field("recuringWaves", &RunModifiersModifier::recuringWaves);
}

bool RunModifiersModifier::IsUsedInWave(int waveCount) const {
    // With no activations and recuringWaves 5 this holds for waves 5, 10 and 15, and for 0 as
    // well. Testing for > 0 first keeps the remainder from dividing by zero.
    if (waves.empty()) return recuringWaves > 0 && waveCount % recuringWaves == 0;
    for (const WaveActivation& a : waves) {
        if (a.waveCount == waveCount) return true;
        // Negative multiples too: the pattern reaches back before the activation.
        if (recuringWaves > 0 && (waveCount - a.waveCount) % recuringWaves == 0) return true;
    }
    return false;
}

// Matches the exact wave number only; a wave reached through recuringWaves gets null here although
// IsUsedInWave is true for it.
const RunModifiersModifier::WaveActivation* RunModifiersModifier::GetWaveActivation(int waveCount) const {
    for (const WaveActivation& a : waves)
        if (a.waveCount == waveCount) return &a;
    return nullptr;
}

void RunModifiersModifier::ApplyWaves() {
    waves.clear();
    // Works on a copy because Loaded compares the authored text with the one applied last.
    std::string text = _waves;
    std::erase(text, ' ');
    size_t start = 0;
    // The <= lets an empty last part through, where start equals the size; after the last part
    // start is size + 1 and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        int n = 0;
        const char* first = text.data() + start;
        const char* last = text.data() + end;
        auto [ptr, ec] = std::from_chars(first, last, n);
        // The whole part must be consumed, so "5x" is skipped, as are empty parts and numbers too
        // large for an int. "-3" is accepted.
        if (first != last && ec == std::errc() && ptr == last) waves.push_back({n, n});
        start = end + 1;
    }
}

void RunModifiersModifier::Init() {
    preWaveCutscene.clear();
    name.clear();
    cameraOffset = {0, 0, 0};
    cameraShake = nullptr;
    waves.clear();
    mobsActivations.clear();
    recuringWaves = 0;
    _waves.clear();
}

void RunModifiers::Describe(engine::RecordBuilder<RunModifiers>& r) {
    r.Field("parameters", &RunModifiers::parameters);
    r.Convert(&RunModifiers::Loaded, &RunModifiers::Saving);
}

void RunModifiers::Loaded() {
    for (Modifier& m : parameters) {
        // An empty text equals the initial _previousWave, so activations stored directly in
        // `waves` survive when no text was authored.
        if (m._waves == m._previousWave) continue;
        m._previousWave = m._waves;
        m.ApplyWaves();
    }
    // The cached pointer goes into parameters, so it must not be used after the list has been
    // replaced or edited.
    ResetModifier();
}

const RunModifiers::Modifier* RunModifiers::GetModifier(int wave) const {
    // A wave without a modifier is cached too, as null. After a reset currentWave is empty and
    // equals no wave, so the old pointer is overwritten before it is returned.
    if (currentWave == wave) return currentModifier;
    currentModifier = nullptr;
    for (const Modifier& m : parameters)
        if (m.IsUsedInWave(wave)) {
            currentModifier = &m;
            break;
        }
    currentWave = wave;
    return currentModifier;
}

float RunModifiers::GetWaveDuration(int wave, float duration) const {
    const Modifier* m = GetModifier(wave);
    return m ? m->GetWaveDuration(duration) : duration;
}

engine::Vector3 RunModifiers::GetCameraOffset(int wave) const {
    const Modifier* m = GetModifier(wave);
    return m ? m->cameraOffset : engine::Vector3{0, 0, 0};
}

CameraShake* RunModifiers::GetCameraShake(int wave) const {
    const Modifier* m = GetModifier(wave);
    return m ? m->cameraShake.Get() : nullptr;
}

bool RunModifiers::AreMobsEnabled(const RunMobsParameter& mobs, int wave) const {
    for (const Modifier& m : parameters)
        for (const RunMobsActivation& a : m.mobsActivations)
            if (a.runMobsId == mobs.id && m.IsUsedInWave(wave)) return a.enabled;
    return mobs.enabled;
}

}  // namespace morvex
