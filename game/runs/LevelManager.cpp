#include "game/runs/LevelManager.h"

#include "engine/core/Fields.h"
#include "game/presentation/LevelCamera.h"

namespace morvex {

void LevelManager::Describe(engine::TypeBuilder<LevelManager>& t) { t.Field("camera", &LevelManager::camera); }

void LevelManager::Activate() { activated = true; }

}  // namespace morvex
