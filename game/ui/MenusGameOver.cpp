// The menus' game-over pages: one per game-over type of the runs.

#include "engine/core/Fields.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/ui/Menus.h"
#include "game/ui/SimpleMenu.h"

namespace morvex {

void Menus::GameOverMenu::Describe(engine::RecordBuilder<GameOverMenu>& r) {
    r.Field("type", &GameOverMenu::type);
    r.Field("menu", &GameOverMenu::menu);
}

void Menus::DescribeGameOver(engine::TypeBuilder<Menus>& t) {
    t.Field("gameOverMenus", &Menus::gameOverMenus);
}

// Without a player, a run or a matching type, the first listed page is the fallback, so the order
// of gameOverMenus matters.
SimpleMenu* Menus::GetGameOverMenu() const {
    if (gameOverMenus.empty()) return nullptr;
    PlayerManager* roster = PlayerManager::HasInstance() ? PlayerManager::Instance() : nullptr;
    // This local is the player and hides the member `main`, which is the main page.
    Player* main = roster ? roster->mainPlayer.Get() : nullptr;
    // The first entry of the type wins, even when its menu reference is empty: the result is then
    // null, not the first page.
    if (GameRun* run = main ? main->GetCurrentRun() : nullptr)
        for (const GameOverMenu& entry : gameOverMenus)
            if (entry.type == run->gameOverType) return entry.menu.Get();
    return gameOverMenus.front().menu.Get();
}

}  // namespace morvex
