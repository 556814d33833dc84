#pragma once
// Registers the small reusable components of game/core (Sensor, Sensor3D,
// TextColor, SortingOverColumns, ExtraTransform, FrameMargins, iCloudSync)
// with the type registry, so content can name them. Called once at start-up.

namespace morvex {

void RegisterCoreHelperTypes();

}  // namespace morvex
