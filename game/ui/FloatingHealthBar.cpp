/*
 * Keeps both ends of the bar and player link in step; unlinking leaves alone a player that now has
 * another bar.
 */
#include "game/ui/FloatingHealthBar.h"

#include "game/player/Player.h"

namespace morvex {

void FloatingHealthBar::LinkPlayer(Player* target) {
    UnlinkPlayer();
    if (!target) return;
    player = target;
    target->floatingHealthBar = this;
}

void FloatingHealthBar::UnlinkPlayer() {
    if (Player* p = player.Get(); p && p->floatingHealthBar.Get() == this) p->floatingHealthBar = nullptr;
    player = nullptr;
}

}  // namespace morvex
