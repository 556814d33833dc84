/*
 * Fills the type registry with the components of the application core in one flat run of
 * registrations. Each call ties a C++ class to a string, and that string is what content uses to
 * name the component. The function keeps no state and returns nothing, so its whole effect is in
 * the registry.
 */
#include "game/core/CoreTypes.h"

#include "engine/core/Fields.h"
#include "game/core/AutoQualitySwitcher.h"
#include "game/core/CorvaldenLogo.h"
#include "game/core/DisableSleepTimeout.h"
#include "game/core/DynamicOptimization.h"
#include "game/core/ExtraTransform.h"
#include "game/core/FrameMargins.h"
#include "game/core/GameManager.h"
#include "game/core/GameParameters.h"
#include "game/core/GarbageCollectionOptimizer.h"
#include "game/core/LevelLoader.h"
#include "game/core/RecyclableEntity.h"
#include "game/core/SceneGravity.h"
#include "game/core/SceneInfo.h"
#include "game/core/SceneLoader.h"
#include "game/core/Screens.h"
#include "game/core/Sensor.h"
#include "game/core/Sensor3D.h"
#include "game/core/SortingOverColumns.h"
#include "game/core/SystemManager.h"
#include "game/core/SystemVersion.h"
#include "game/core/TextColor.h"
#include "game/core/WaitThenLoadScreen.h"
#include "game/core/iCloudSync.h"

namespace morvex {

// The strings are a contract with content: when a class is renamed, its string has to stay, or
// content that names it no longer finds the type. TypeNameOf also returns the registered name, so
// a changed string changes that result too.
void RegisterCoreTypes() {
    // the pool's entity component (its base is registered with the base types)
    engine::RegisterType<RecyclableEntity>("RecyclableEntity");
    // scene loading
    engine::RegisterType<SceneInfo>("SceneInfo");
    engine::RegisterType<SceneLoader>("SceneLoader");
    engine::RegisterType<LevelLoader>("LevelLoader");
    engine::RegisterType<WaitThenLoadScreen>("WaitThenLoadScreen");
    engine::RegisterType<SceneGravity>("SceneGravity");
    // state machine, switches, start-up
    engine::RegisterType<GameManager>("GameManager");
    engine::RegisterType<GameParameters>("GameParameters");
    engine::RegisterType<SystemManager>("SystemManager");
    engine::RegisterType<SystemVersion>("SystemVersion");
    engine::RegisterType<CorvaldenLogo>("CorvaldenLogo");
    engine::RegisterType<Screens>("Screens");
    // governors
    engine::RegisterType<DynamicOptimization>("DynamicOptimization");
    engine::RegisterType<DisableSleepTimeout>("DisableSleepTimeout");
    engine::RegisterType<GarbageCollectionOptimizer>("GarbageCollectionOptimizer");
    engine::RegisterType<AutoQualitySwitcher>("AutoQualitySwitcher");
    // small helpers
    engine::RegisterType<Sensor>("Sensor");
    // The helper group repeats what RegisterCoreHelperTypes registers, so a new helper component
    // belongs in both lists.
    engine::RegisterType<Sensor3D>("Sensor3D");
    engine::RegisterType<TextColor>("TextColor");
    engine::RegisterType<SortingOverColumns>("SortingOverColumns");
    engine::RegisterType<ExtraTransform>("ExtraTransform");
    engine::RegisterType<FrameMargins>("FrameMargins");
    engine::RegisterType<iCloudSync>("iCloudSync");
}

}  // namespace morvex
