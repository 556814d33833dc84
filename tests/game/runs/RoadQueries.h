#pragma once
// What the road tests ask of the shipped game at each step: the main player,
// the state, the world, the open popup and the focused button.

#include <string>

#include "engine/core/Object.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/runs/GameWorld.h"
#include "game/ui/DialogWindow.h"
#include "game/ui/MenuSimpleButton.h"

namespace morvex::road {

inline Player* MainPlayer() { return PlayerManager::HasInstance() ? PlayerManager::Instance()->mainPlayer.Get() : nullptr; }
inline bool StateIs(GameState s) { return GameManager::HasInstance() && GameManager::Instance()->state() == s; }
inline int WorldId() {
    return GameManager::HasInstance() && GameManager::Instance()->currentWorld ? GameManager::Instance()->currentWorld->id : 0;
}
inline bool DialogIs(const char* name) { return DialogWindow::currentDialog && DialogWindow::currentDialog->GetObject()->name == name; }
inline std::string Focused() {
    MenuSimpleButton* f = MenuSimpleButton::GetFocusedButton();
    return f ? f->GetObject()->name : "";
}

}  // namespace morvex::road
