#pragma once
// MainMenu: the main page shown in the hub once the intro is over. Its
// buttons belong to the page; a press goes through SimpleMenu.

#include "engine/core/Type.h"
#include "game/ui/SimpleMenu.h"

namespace morvex {

class MainMenu : public SimpleMenu {
public:
    static void Describe(engine::TypeBuilder<MainMenu>& t);
};

}  // namespace morvex
