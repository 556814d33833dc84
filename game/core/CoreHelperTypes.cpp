/*
 * Registers seven components with the type registry under fixed names. RegisterCoreTypes registers
 * the same seven under the same strings, so a name changed here has to be changed there too, or
 * one type would be registered under two names.
 */
#include "game/core/CoreHelperTypes.h"

#include "engine/core/Type.h"
#include "game/core/ExtraTransform.h"
#include "game/core/FrameMargins.h"
#include "game/core/Sensor.h"
#include "game/core/Sensor3D.h"
#include "game/core/SortingOverColumns.h"
#include "game/core/TextColor.h"
#include "game/core/iCloudSync.h"

namespace morvex {

void RegisterCoreHelperTypes() {
    engine::RegisterType<Sensor>("Sensor");
    engine::RegisterType<Sensor3D>("Sensor3D");
    engine::RegisterType<TextColor>("TextColor");
    engine::RegisterType<SortingOverColumns>("SortingOverColumns");
    engine::RegisterType<ExtraTransform>("ExtraTransform");
    engine::RegisterType<FrameMargins>("FrameMargins");
    engine::RegisterType<iCloudSync>("iCloudSync");
}

}  // namespace morvex
