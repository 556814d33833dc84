#pragma once
// GameDirector: the top-level flow between the hub, the menus and the runs,
// in the scene "Game". Only what the core needs so far: the save-slot popup
// it opens at start-up.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"

namespace morvex {

class DialogWindow;

class GameDirector : public engine::Component {
public:
    engine::Ref<DialogWindow> popupSaveSelection;

    static void Describe(engine::TypeBuilder<GameDirector>& t);
};

}  // namespace morvex
