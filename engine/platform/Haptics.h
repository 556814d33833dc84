#pragma once
// Haptics: the phone's haptic pulses. The game names its pulse kinds and
// passes them as whole numbers (the phone backend maps them to the system's
// selection, notification and impact feedback); the engine does not read them.
//
// - Initialise() once before the first pulse; Play(kind) plays one pulse now.
// - Current() falls back to the desktop backend, which has no motor and logs
//   "Haptic pulse: <kind>". RecordingHaptics keeps what it was asked, for tests.
// Main thread only; the installed backend resets with the statics.

#include <memory>
#include <vector>

namespace engine::platform {

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void Initialise() = 0;
    virtual void Play(int kind) = 0;

    static Haptics& Current();
    // Takes ownership; null puts the desktop backend back.
    static void Install(std::unique_ptr<Haptics> backend);
};

class DesktopHaptics : public Haptics {
public:
    void Initialise() override {}
    void Play(int kind) override;
};

class RecordingHaptics : public Haptics {
public:
    int initialised = 0;
    std::vector<int> played;

    void Initialise() override { ++initialised; }
    void Play(int kind) override { played.push_back(kind); }
};

}  // namespace engine::platform
