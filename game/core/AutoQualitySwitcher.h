#pragma once
// AutoQualitySwitcher: can fall back to low graphics when the frame rate is
// too low. It disables itself on its first frame, so it does nothing unless
// something enables it again. Enabled, it waits until the pool's spawned
// group holds the player character (a child named after waitForSpawnedObject),
// then averages the frame rate for checkDuration seconds of real time: at or
// below lowFPS it switches high graphics off. Either way it then disables
// itself. A manual quality change stores "mchanged" = 1 and disables it.

#include <string>

#include "engine/core/Type.h"
#include "game/base/Singleton.h"

namespace morvex {

class AutoQualitySwitcher : public Singleton<AutoQualitySwitcher> {
public:
    static constexpr const char* kManuallyChangedKey = "mchanged";

    void UserHasManuallyChangedQualitySettings();

    // fields --------------------------------------------------------------
    int lowFPS = 10;
    float checkDuration = 0.5f;
    std::string waitForSpawnedObject = "Dudoz";

    static void Describe(engine::TypeBuilder<AutoQualitySwitcher>& t);

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    bool PlayerIsSpawned() const;

    bool checking = false;
    double startCheckingTime = 0;
    double lastTime = 0;
    float sumOfFPS = 0;
    int numFPS = 0;
};

}  // namespace morvex
