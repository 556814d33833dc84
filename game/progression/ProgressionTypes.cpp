/*
 * Makes two progression classes known to the engine's type registry, each under its own class name
 * as the key.
 */
#include "game/progression/ProgressionTypes.h"

#include "engine/core/Fields.h"
#include "game/progression/RewardManager.h"
#include "game/progression/UpgradesTables.h"

namespace morvex {

void RegisterProgressionTypes() {
    engine::RegisterType<UpgradesTables>("UpgradesTables");
    engine::RegisterType<RewardManager>("RewardManager");
}

}  // namespace morvex
