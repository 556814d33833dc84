/*
 * Reports a constant full charge without asking any device.
 */
#include "game/core/BatteryLevel.h"

namespace morvex {

float BatteryLevel::GetBatteryLevel() { return 1.0f; }

}  // namespace morvex
