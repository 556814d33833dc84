#pragma once
// ChainManager: the scene singleton of the chains of drained monsters. A
// monster whose darkness empties is chained to the entity that drained it
// and taken out again when its darkness refills (DarknessManager).
//
// So far the chains themselves: a chain per sender, in chaining order. The
// ending of a chain (direct mode, or the sender's light beam no longer
// firing) with its timed kills joins with the light beam; until then a chain
// holds its monsters until the darkness gauge's kill refills them.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/base/Singleton.h"

namespace morvex {

class Entity;

class ChainManager : public Singleton<ChainManager> {
public:
    engine::Event<Entity*, Entity*, int> onEntityChained;    // sender, victim, chain length
    engine::Event<Entity*, Entity*, int> onEntityUnchained;  // sender or none, victim, chain length

    // With no sender the entity dies at once (animated); otherwise it joins
    // the sender's chain (refused when already in it and refuseDuplicates).
    void ChainEntity(Entity* sender, Entity* entity, bool refuseDuplicates = true, bool forceChainKeep = false);
    // Takes the entity out of the chain that holds it; an emptied chain is dropped.
    void UnchainEntity(Entity* entity);

    static void Describe(engine::TypeBuilder<ChainManager>&) {}

private:
    struct Chain {
        engine::Ref<Entity> sender;
        std::vector<engine::Ref<Entity>> victims;
    };
    std::vector<Chain> chains_;
};

}  // namespace morvex
