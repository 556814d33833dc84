#pragma once
// FloatingHealthBar: the health bar that follows one player in multiplayer.
// So far only its link to that player: the bar sets itself on the player,
// and UnlinkPlayer undoes both sides.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"

namespace morvex {

class Player;

class FloatingHealthBar : public engine::Component {
public:
    engine::Ref<Player> player;

    // Follows `target` (none unlinks); the player knows its bar.
    void LinkPlayer(Player* target);
    // The bar and its player forget each other.
    void UnlinkPlayer();

    static void Describe(engine::TypeBuilder<FloatingHealthBar>&) {}
};

}  // namespace morvex
