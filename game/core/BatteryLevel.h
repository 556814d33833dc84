#pragma once
// BatteryLevel: the device's battery charge, 0 to 1. This platform reports a
// full battery.

namespace morvex {

struct BatteryLevel {
    static float GetBatteryLevel();
};

}  // namespace morvex
