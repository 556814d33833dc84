#include "game/runs/GameDirector.h"

#include "engine/core/Fields.h"
#include "game/ui/DialogWindow.h"

namespace morvex {

void GameDirector::Describe(engine::TypeBuilder<GameDirector>& t) {
    t.Field("popupSaveSelection", &GameDirector::popupSaveSelection);
}

}  // namespace morvex
