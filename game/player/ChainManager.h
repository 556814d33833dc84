#pragma once
// ChainManager: the scene singleton that turns drained monsters into kills. A
// monster whose darkness empties is handed over with the entity that drained
// it, the sender (DarknessManager), and joins that sender's chain; when the
// chain ends the sender kills its monsters one after another, nearest first.
//
// - mode direct: a chain ends as soon as a monster is added. lockOn: it ends
//   when the main player's light beam skill is done, when the main player is
//   attacked, or when a monster is chained while its sender's beam is not
//   performing.
// - The table (chainedEntities) holds a sender only while its chain is not
//   empty, in the order the chains were made. While a sender is in it the
//   manager listens to the sender's kill event (once) and to each chained
//   monster's darkness decrease and despawn; whenever a monster or a whole
//   chain leaves the table, those listeners go with it.
// - EndChain raises onEndChain with the chain still whole, then empties the
//   whole table (other senders' chains are dropped, not killed) and starts
//   one sequence of kills with its own list: one kill every
//   min(sequentialKillDuration / n, sequentialKillMinStep) seconds of game
//   time, the first at once; a sequence stops at game over.
// - The table is also emptied at game end and when the main player dies.
// The component also hosts routines other parts run on it (the orbs' flights).
// Main thread only.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/base/PriorityQueue.h"
#include "game/base/Singleton.h"

namespace morvex {

class CameraShake;
class ChainIndicator;
class Entity;
class GameManager;
class GameWorld;
class GaugeManager;
class Player;
class Skill;

class ChainManager : public Singleton<ChainManager> {
public:
    enum class Mode : int32_t { direct = 0, lockOn = 1 };
    using EntityList = std::vector<engine::Ref<Entity>>;
    // One sender with its monsters in order of chaining.
    struct Chain {
        engine::Ref<Entity> sender;
        std::shared_ptr<EntityList> entities;
    };

    // authored ------------------------------------------------------------------
    Mode mode = Mode::direct;
    engine::Ref<GameManager> game;  // unset: the game manager in play
    engine::Ref<ChainIndicator> indicator;
    engine::Ref<CameraShake> chainAddShake;  // its factor is set before each play
    std::vector<engine::Asset<engine::AudioClip>> litSounds;
    float sequentialKillDuration = 1;  // seconds, the longest a sequence may take
    float sequentialKillMinStep = 0.1f;
    engine::Color brokenStreakColor = engine::Color::White();

    // state ---------------------------------------------------------------------
    std::vector<Chain> chainedEntities;          // the table, in order of creation
    std::shared_ptr<EntityList> _chainedEntities;  // the chain made last
    bool listenToEntitySkill = false;

    // events ----------------------------------------------------------------------
    engine::Event<Entity*, Entity*> onStartChain;           // sender, first victim (not yet in the chain)
    engine::Event<Entity*, int> onEndChain;                 // sender, count; before the kills
    engine::Event<Entity*, Entity*, int> onEntityChained;   // sender, victim, length after
    engine::Event<Entity*, Entity*, int> onEntityUnchained;  // sender or none, victim, length before (0: none)
    engine::Event<Entity*, int, int> onChainBonus;          // entity, chain count, bonus count

    // chaining --------------------------------------------------------------------
    // Without a sender the entity dies at once; else it joins the sender's
    // chain, which then ends unless forceChainKeep (see the modes above).
    void ChainEntity(Entity* sender, Entity* entity, bool refuseDuplicates = true, bool forceChainKeep = false);
    void AddEntityToChainList(Entity* sender, Entity* victim, bool refuseDuplicates);
    // onEndChain, then the kills; nothing for a sender without a chain.
    void EndChain(Entity* sender);
    void KillChainedEntities(Entity* sender);
    // The entity's darkness rose: onEntityUnchained with the first chain
    // holding it (none and 0 when no chain does), then out of that chain.
    void UnchainEntity(Entity* entity);
    // Out of that sender's chain, its listeners with it; an emptied chain leaves the table.
    void RemoveEntityFromList(Entity* entity, Entity* sender);
    void ClearSenderList(Entity* sender);
    // Every chain dropped, its listeners with it; nobody is killed.
    void ClearTable();
    // Direct mode, or the sender's light beam exists and is not performing.
    bool ChainShouldEnd(Entity* sender) const;

    // queries -----------------------------------------------------------------------
    // The sender's chain, or an empty list.
    const EntityList& GetChainedEntities(Entity* sender) const;
    void SendBonusForChain(Entity* entity, int chainCount, int bonusCount) { onChainBonus.Invoke(entity, chainCount, bonusCount); }

    static void Describe(engine::TypeBuilder<ChainManager>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Chain* FindChain(Entity* sender);
    Chain* FindChainHolding(Entity* entity);
    void ListenToVictim(Entity* victim, bool listen);
    void PlayAddFeedback();
    engine::Routine SequentialKills(engine::Ref<Entity> sender, EntityList victims);
    // handlers
    void OnSenderKill(Entity* killer, Entity* victim);
    void OnVictimDarknessDecreased(GaugeManager* gauge, float amount);
    void OnVictimDespawn(Entity* victim);
    void OnGameEnds(GameWorld* world, bool success);
    void OnMainPlayerGetsAttacked(Player* player, Entity* attacker);
    void OnMainPlayerDies(Player* player);
    void OnMainPlayerEntitySpawned(Player* player);
    void OnBeamSkillDone(Skill* skill);

    engine::Ref<GameManager> listenedGame_;
    engine::Ref<Player> listenedPlayer_;
    PriorityQueue<float, engine::Ref<Entity>> killOrder_;  // reused by KillChainedEntities
};

}  // namespace morvex

template <>
struct engine::EnumNames<morvex::ChainManager::Mode> {
    static constexpr engine::EnumName<morvex::ChainManager::Mode> values[] = {{"direct", morvex::ChainManager::Mode::direct},
                                                                             {"lockOn", morvex::ChainManager::Mode::lockOn}};
};
