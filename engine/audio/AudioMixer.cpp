/*
 * Maps named mixer groups onto device buses, made when first asked for. A group's Bus() checks
 * which device it was last bound to, and BindGroup() makes the bus when that is stale, climbing
 * through the mixer's master and output group so that parents exist before children. Exposed
 * values live in the mixer and are pushed again whenever its master is bound.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace engine {

BusId AudioMixerGroup::Bus() {
    auto mixer = mixer_.lock();
    AudioDevice* device = AudioDevice::Current();
    if (!mixer || !device) return kNoBus;
    // A bus id belongs to the device that made it, so a changed InstanceId() forces a new bind; a
    // bus that could not be made (kNoBus) is tried again on the next call.
    if (device_ != device->InstanceId() || bus_ == kNoBus) return mixer->BindGroup(*this);
    return bus_;
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name, AudioMixerGroupPtr output) {
    auto mixer = std::shared_ptr<AudioMixer>(new AudioMixer());
    mixer->name_ = std::move(name);
    mixer->output_ = std::move(output);
    mixer->master_ = std::make_shared<AudioMixerGroup>();
    // Weak, because the mixer owns its groups; a group that outlives its mixer gets kNoBus from
    // Bus().
    mixer->master_->mixer_ = mixer;
    mixer->master_->name_ = "Master";
    mixer->master_->isMaster_ = true;
    return mixer;
}

AudioMixerGroupPtr AudioMixer::Group(std::string_view name) {
    if (name == "Master") return master_;
    if (auto found = FindGroup(name)) return found;
    auto group = std::make_shared<AudioMixerGroup>();
    group->mixer_ = weak_from_this();
    group->name_ = std::string(name);
    groups_.push_back(group);
    return group;
}

AudioMixerGroupPtr AudioMixer::FindGroup(std::string_view name) const {
    if (name == "Master") return master_;
    for (const auto& g : groups_)
        if (g->name_ == name) return g;
    return nullptr;
}

BusId AudioMixer::BindGroup(AudioMixerGroup& group) {
    AudioDevice* device = AudioDevice::Current();
    if (!device) return kNoBus;
    if (group.isMaster_) {
        if (output_) {
            const BusId parent = output_->Bus();
            group.bus_ = device->CreateBus(name_, parent == kNoBus ? kMasterBus : parent);
        } else {
            // A root mixer uses the device's bus 0 itself, so its Volume is the gain of the whole
            // output.
            group.bus_ = kMasterBus;
        }
        // bus_ and device_ are set before ApplyAll(), since ApplyOne() reads master_->bus_ to find
        // the bus to change.
        group.device_ = device->InstanceId();
        ApplyAll(*device);
        return group.bus_;
    }
    // Binds the mixer's master first when needed; group "Sfx" of mixer "Game" then becomes bus
    // "Game/Sfx" beneath it.
    const BusId parent = master_->Bus();
    group.bus_ = device->CreateBus(name_ + "/" + group.name_, parent == kNoBus ? kMasterBus : parent);
    group.device_ = device->InstanceId();
    return group.bus_;
}

bool AudioMixer::Expose(std::string name, Parameter which) {
    if (which == Parameter::LowPass && output_) {
        Log::Warning("AudioMixer " + name_ + ": the low-pass '" + name + "' can only be exposed on the root mixer");
        return false;
    }
    // Exposing a name a second time replaces its entry, so a value set earlier falls back to this
    // default.
    const float initial = which == Parameter::Volume ? 0.0f : 22000.0f;
    exposed_[std::move(name)] = Exposed{which, initial};
    return true;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    auto it = exposed_.find(name);
    if (it == exposed_.end()) return false;
    // The clamped value is what GetFloat() returns: 35 dB is stored as 20, a 5 Hz cut-off as 10.
    value = it->second.which == Parameter::Volume ? std::clamp(value, kSilentDecibels, 20.0f) : std::clamp(value, 10.0f, 22000.0f);
    it->second.value = value;
    if (AudioDevice* device = AudioDevice::Current()) {
        // Binding applies every stored value itself.
        if (master_->device_ != device->InstanceId() || master_->bus_ == kNoBus)
            master_->Bus();
        else
            ApplyOne(*device, it->second.which, value);
    }
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    auto it = exposed_.find(name);
    if (it == exposed_.end()) return false;
    value = it->second.value;
    return true;
}

void AudioMixer::ApplyAll(AudioDevice& device) {
    for (const auto& [name, e] : exposed_) ApplyOne(device, e.which, e.value);
}

void AudioMixer::ApplyOne(AudioDevice& device, Parameter which, float value) {
    if (which == Parameter::Volume)
        device.SetBusGain(master_->bus_, value);
    else
        device.SetLowPass(value);
}

}  // namespace engine
