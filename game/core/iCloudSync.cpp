/*
 * Registers the settings' names and members with the engine's type builder, so they can be reached
 * by name.
 */
#include "game/core/iCloudSync.h"

#include "engine/core/Fields.h"

namespace morvex {

void iCloudSync::Describe(engine::TypeBuilder<iCloudSync>& t) {
    t.Field("refreshOnFocus", &iCloudSync::refreshOnFocus);
    t.Field("autoSyncDelay", &iCloudSync::autoSyncDelay);
    t.Field("textMesh", &iCloudSync::textMesh);
    t.Field("gamecenterText", &iCloudSync::gamecenterText);
}

}  // namespace morvex
