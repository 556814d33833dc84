#pragma once
// ChainManager: the scene singleton of the chains of drained monsters. A
// monster whose darkness empties is chained to the entity that drained it
// and taken out again when its darkness refills (DarknessManager).
//
// A chain per sender, in chaining order. After each addition the chain ends
// at once in direct mode, or when the sender's light beam exists and no
// longer performs: its monsters are killed by the sender, nearest first, the
// first at once and the others spread over min(sequentialKillDuration,
// sequentialKillMinStep x n) seconds; the kills stop at game over. Otherwise
// a chain holds its monsters until the darkness gauge's kill refills them.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/base/Singleton.h"

namespace morvex {

class Entity;

class ChainManager : public Singleton<ChainManager> {
public:
    enum class ChainMode : int32_t { Direct = 0, LockOn = 1 };

    ChainMode chainMode = ChainMode::LockOn;
    float sequentialKillDuration = 1;  // seconds
    float sequentialKillMinStep = 0.1f;

    engine::Event<Entity*, int> onEndChain;  // sender, chain length
    engine::Event<Entity*, Entity*, int> onEntityChained;    // sender, victim, chain length
    engine::Event<Entity*, Entity*, int> onEntityUnchained;  // sender or none, victim, chain length

    // With no sender the entity dies at once (animated); otherwise it joins
    // the sender's chain (refused when already in it and refuseDuplicates).
    void ChainEntity(Entity* sender, Entity* entity, bool refuseDuplicates = true, bool forceChainKeep = false);
    // Takes the entity out of the chain that holds it; an emptied chain is dropped.
    void UnchainEntity(Entity* entity);

    // Direct mode, or the sender's light beam exists and is not performing.
    bool ChainShouldEnd(Entity* sender) const;

    static void Describe(engine::TypeBuilder<ChainManager>& t);

private:
    struct Chain {
        engine::Ref<Entity> sender;
        std::vector<engine::Ref<Entity>> victims;
    };
    void EndChain(std::vector<Chain>::iterator chain);
    engine::Routine KillSequentially(engine::Ref<Entity> sender, std::vector<engine::Ref<Entity>> victims, float step);

    std::vector<Chain> chains_;
};

}  // namespace morvex

template <>
struct engine::EnumNames<morvex::ChainManager::ChainMode> {
    static constexpr engine::EnumName<morvex::ChainManager::ChainMode> values[] = {
        {"Direct", morvex::ChainManager::ChainMode::Direct}, {"LockOn", morvex::ChainManager::ChainMode::LockOn}};
};
