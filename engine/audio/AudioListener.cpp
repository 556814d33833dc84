/*
 * Keeps the enabled listeners in one file-wide list that OnEnable() appends to and OnDisable()
 * erases from, so its front is the one enabled longest.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/core/Statics.h"

namespace engine {

namespace {
std::vector<AudioListener*> enabledListeners;
StaticReset resetListeners{"AudioListener", [] { enabledListeners.clear(); }};
}  // namespace

const std::vector<AudioListener*>& AudioListener::Enabled() { return enabledListeners; }
void AudioListener::OnEnable() { enabledListeners.push_back(this); }
void AudioListener::OnDisable() { std::erase(enabledListeners, this); }

}  // namespace engine
