/*
 * Decides once per run of the check whether the frame rate is too low for high graphics. OnFrame
 * works as a two-phase state machine on the flag checking: it polls PlayerIsSpawned until the
 * character exists, then samples frames until the time is up and gives a verdict. The window is
 * measured on the real-time clock, while the samples come from game time.
 */
#include "game/core/AutoQualitySwitcher.h"

#include <charconv>
#include <limits>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/storage/SettingsStore.h"
#include "game/base/Recycler.h"
#include "game/core/Preferences.h"

namespace morvex {

void AutoQualitySwitcher::Describe(engine::TypeBuilder<AutoQualitySwitcher>& t) {
    t.Field("lowFPS", &AutoQualitySwitcher::lowFPS);
    t.Field("checkDuration", &AutoQualitySwitcher::checkDuration);
    t.Field("waitForSpawnedObject", &AutoQualitySwitcher::waitForSpawnedObject);
}

void AutoQualitySwitcher::OnStart() { SetEnabled(false); }

void AutoQualitySwitcher::UserHasManuallyChangedQualitySettings() {
    engine::SettingsStore::SetInt(kManuallyChangedKey, 1);
    engine::SettingsStore::Save();
    SetEnabled(false);
}

bool AutoQualitySwitcher::PlayerIsSpawned() const {
    Recycler* pool = Recycler::Instance();
    engine::Object* group = pool && pool->spawns ? pool->spawns->Object() : nullptr;
    if (!group) return false;
    // The test is for a prefix, so with "Dudoz" a child named "Dudoz2" also counts.
    for (engine::Object* child : group->Children())
        if (child && child->name.rfind(waitForSpawnedObject, 0) == 0) return true;
    return false;
}

void AutoQualitySwitcher::OnFrame() {
    double now = engine::Time::RealtimeSinceStartup();
    if (!checking) {
        if (!PlayerIsSpawned()) return;
        engine::Log::Info("AutoQualitySwitcher : Starting to check for Low FPS");
        checking = true;
        startCheckingTime = now;
        lastTime = engine::Time::GameTime();
        return;
    }
    if (now - startCheckingTime < checkDuration) {
        double gameNow = engine::Time::GameTime();
        double elapsed = gameNow - lastTime;
        lastTime = gameNow;
        // A frame in which game time stood still counts as lowFPS + 1, 11 by default, which avoids
        // a division by zero and stays above the threshold. A step of 0.05 s counts as 20.
        sumOfFPS += elapsed > std::numeric_limits<float>::denorm_min() ? static_cast<float>(1.0 / elapsed)
                                                                        : static_cast<float>(lowFPS + 1);
        ++numFPS;
        return;
    }
    // With no samples the average is 0, which the test below treats as too low for a lowFPS of 0
    // or more.
    float average = numFPS > 0 ? sumOfFPS / static_cast<float>(numFPS) : 0.0f;
    char digits[32];
    auto end = std::to_chars(digits, digits + sizeof digits, average).ptr;
    engine::Log::Info("AutoQualitySwitcher : Average FPS was: " + std::string(digits, end));
    if (average <= static_cast<float>(lowFPS)) {
        engine::Log::Info("AutoQualitySwitcher : Too low FPS for too long, switching to low quality");
        Preferences::useHighGraphics(false);
    } else {
        engine::Log::Info("AutoQualitySwitcher : Checked for low FPS enough, everything's fine: bailing out");
    }
    checking = false;
    SetEnabled(false);
}

}  // namespace morvex
