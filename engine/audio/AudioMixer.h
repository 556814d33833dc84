#pragma once
// AudioMixer and AudioMixerGroup: the game's named mixing assets on top of the
// device's buses (AudioDevice.h). A mixer is a bus with groups under it; its
// output is another mixer's group, or the device's master when it has none
// (the root mixer). A voice plays into a group:
//   voice -> group -> its mixer -> (output group -> its mixer ...) -> master.
//
// Parameters are exposed by name, as an editor would: Expose("MainVolume",
// Parameter::Volume) makes SetFloat("MainVolume", dB) set the mixer's gain
// (clamped to -80 .. 20 dB; -80 is silence); Parameter::LowPass (root mixer
// only) sets the master's low-pass cut-off in Hz (clamped to 10 .. 22000).
// SetFloat and GetFloat on a name that is not exposed return false.
//
// Buses are made on the current device the first time they are needed, and
// made again (with every stored value re-applied) when the current device
// changes. Without a device the values are only stored. Main thread only.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class AudioMixer;

class AudioMixerGroup {
public:
    const std::string& Name() const { return name_; }
    std::shared_ptr<AudioMixer> Mixer() const { return mixer_.lock(); }
    // This group's bus on the current device; kNoBus without a device or mixer.
    BusId Bus();

private:
    friend class AudioMixer;
    std::weak_ptr<AudioMixer> mixer_;
    std::string name_;
    bool isMaster_ = false;
    BusId bus_ = kNoBus;
    uint64_t device_ = 0;
};

using AudioMixerGroupPtr = std::shared_ptr<AudioMixerGroup>;

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    enum class Parameter { Volume, LowPass };

    static std::shared_ptr<AudioMixer> Create(std::string name, AudioMixerGroupPtr output = nullptr);

    const std::string& Name() const { return name_; }
    const AudioMixerGroupPtr& Output() const { return output_; }
    // The mixer's own bus, as a group ("Master" of this mixer).
    AudioMixerGroupPtr MasterGroup() const { return master_; }
    // The group of that name under this mixer, made when missing.
    AudioMixerGroupPtr Group(std::string_view name);
    AudioMixerGroupPtr FindGroup(std::string_view name) const;

    // exposed parameters ----------------------------------------------------
    // False (and a warning) for a low-pass on a mixer that is not the root.
    bool Expose(std::string name, Parameter which);
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;

private:
    friend class AudioMixerGroup;
    AudioMixer() = default;
    BusId BindGroup(AudioMixerGroup& group);
    void ApplyAll(AudioDevice& device);
    void ApplyOne(AudioDevice& device, Parameter which, float value);

    std::string name_;
    AudioMixerGroupPtr output_;
    AudioMixerGroupPtr master_;
    std::vector<AudioMixerGroupPtr> groups_;
    struct Exposed {
        Parameter which;
        float value;
    };
    std::map<std::string, Exposed, std::less<>> exposed_;
};

using AudioMixerPtr = std::shared_ptr<AudioMixer>;

}  // namespace engine
