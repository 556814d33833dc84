/*
 * Ties each camera component class to the string name it is registered under. The full class
 * headers are included because RegisterType is a template instantiated with each class.
 */
#include "game/presentation/CameraTypes.h"

#include "engine/core/Fields.h"
#include "game/presentation/CameraAnchor.h"
#include "game/presentation/CameraBoundaries.h"
#include "game/presentation/CameraEffect.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraOrient.h"
#include "game/presentation/CameraRenderSettings.h"
#include "game/presentation/CameraScaleFactor.h"
#include "game/presentation/CameraShake.h"
#include "game/presentation/CameraTransition.h"
#include "game/presentation/LevelCamera.h"
#include "game/presentation/ToolkitCameraAnchor.h"

namespace morvex {

// The names are plain literals and do not follow the class names, so renaming a class leaves its
// registered name alone, while editing a string changes what content has to ask for. A new camera
// component needs its own line here to be reachable by name.
void RegisterCameraTypes() {
    engine::RegisterType<CameraManager>("CameraManager");
    engine::RegisterType<CameraShake>("CameraShake");
    engine::RegisterType<LevelCamera>("LevelCamera");
    engine::RegisterType<CameraBoundaries>("CameraBoundaries");
    engine::RegisterType<CameraEffect>("CameraEffect");
    engine::RegisterType<CameraScaleFactor>("CameraScaleFactor");
    engine::RegisterType<CameraRenderSettings>("CameraRenderSettings");
    engine::RegisterType<ToolkitCameraAnchor>("ToolkitCameraAnchor");
    engine::RegisterType<CameraAnchor>("CameraAnchor");
    engine::RegisterType<CameraOrient>("CameraOrient");
    engine::RegisterType<CameraTransition>("CameraTransition");
}

}  // namespace morvex
