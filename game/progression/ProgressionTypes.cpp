#include "game/progression/ProgressionTypes.h"

#include "engine/core/Fields.h"
#include "game/progression/UpgradeRepertories.h"

namespace morvex {

void RegisterProgressionTypes() { engine::RegisterType<UpgradeRepertories>("UpgradeRepertories"); }

}  // namespace morvex
