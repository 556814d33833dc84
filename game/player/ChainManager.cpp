/*
 * Keeps one list of victims per sender and turns a finished list into timed kills. ChainEntity
 * adds a victim through AddEntityToChainList, which makes the chain when needed and hooks the
 * handlers, then may call EndChain. EndChain passes to KillChainedEntities, which sorts the
 * victims by distance, empties the table and leaves the killing to the SequentialKills routine,
 * which works on its own copy. Handlers for kills, despawns and darkness losses take single
 * victims out through RemoveEntityFromList. Event listeners and removals can change the table, so
 * a Chain pointer must be looked up again after either.
 */
#include "game/player/ChainManager.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "game/actors/DarknessManager.h"
#include "game/actors/Entity.h"
#include "game/core/GameManager.h"
#include "game/player/LightBeamSkill.h"
#include "game/player/Player.h"
#include "game/presentation/Audio.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraShake.h"
#include "game/ui/ChainIndicator.h"

namespace morvex {

namespace {

// Compares plain pointers, so a null entity would match a reference whose monster is gone;
// FindChainHolding turns null away before asking.
bool Holds(const ChainManager::EntityList& list, const Entity* entity) {
    return std::any_of(list.begin(), list.end(), [entity](const engine::Ref<Entity>& e) { return e.Get() == entity; });
}

GaugeManager* DarknessOf(Entity* entity) { return entity ? entity->GetGauge(DarknessManager::Property::darkness) : nullptr; }

}  // namespace

void ChainManager::Describe(engine::TypeBuilder<ChainManager>& t) {
    t.Field("mode", &ChainManager::mode);
    t.Field("game", &ChainManager::game);
    t.Field("indicator", &ChainManager::indicator);
    t.Field("chainAddShake", &ChainManager::chainAddShake);
    t.Field("litSounds", &ChainManager::litSounds);
    t.Field("sequentialKillDuration", &ChainManager::sequentialKillDuration);
    t.Field("sequentialKillMinStep", &ChainManager::sequentialKillMinStep);
    t.Field("brokenStreakColor", &ChainManager::brokenStreakColor);
}

// ===========================================================================
// life

void ChainManager::OnEnable() {
    // The game manager lives in the System scene, which the Game scene cannot name.
    GameManager* g = game ? game.Get() : (GameManager::HasInstance() ? GameManager::Instance() : nullptr);
    // Remembers what was subscribed to, since `game` or the first player may be another object by
    // the time OnDisable has to unsubscribe.
    listenedGame_ = g;
    if (!g) return;
    g->onGameEnds.Add(this, &ChainManager::OnGameEnds);
    if (g->players.empty() || !g->players.front()) return;
    Player* main = g->players.front().Get();
    listenedPlayer_ = main;
    main->onPlayerGetsAttacked.Add(this, &ChainManager::OnMainPlayerGetsAttacked);
    main->onPlayerDies.Add(this, &ChainManager::OnMainPlayerDies);
    main->onEntitySpawned.Add(this, &ChainManager::OnMainPlayerEntitySpawned);
}

void ChainManager::OnDisable() {
    if (GameManager* g = listenedGame_.Get()) g->onGameEnds.Remove(this, &ChainManager::OnGameEnds);
    listenedGame_ = nullptr;
    if (Player* main = listenedPlayer_.Get()) {
        main->onPlayerGetsAttacked.Remove(this, &ChainManager::OnMainPlayerGetsAttacked);
        main->onPlayerDies.Remove(this, &ChainManager::OnMainPlayerDies);
        main->onEntitySpawned.Remove(this, &ChainManager::OnMainPlayerEntitySpawned);
    }
    listenedPlayer_ = nullptr;
}

void ChainManager::OnGameEnds(GameWorld*, bool) { ClearTable(); }

void ChainManager::OnMainPlayerGetsAttacked(Player* player, Entity*) {
    if (player) EndChain(player->entity.Get());
}

void ChainManager::OnMainPlayerDies(Player*) {
    ClearTable();  // first: it drops the listeners of what the lists hold
    // ClearTable lets go of the lists without emptying them, and this shared pointer still keeps
    // the last one alive, so its content is cleared separately.
    if (_chainedEntities) _chainedEntities->clear();
}

void ChainManager::OnMainPlayerEntitySpawned(Player* player) {
    Entity* e = player ? player->entity.Get() : nullptr;
    if (listenToEntitySkill || !e) return;
    LightBeamSkill* beam = e->GetSkill<LightBeamSkill>(LightBeamSkill::kSkillName);
    if (!beam) return;
    beam->onDoneEvent.Add(this, &ChainManager::OnBeamSkillDone);
    // Set only once a beam was found: an entity without the skill leaves the flag down, and the
    // next spawn tries again. Once set, it keeps the handler from being added twice.
    listenToEntitySkill = true;
}

void ChainManager::OnBeamSkillDone(Skill* skill) {
    if (skill) EndChain(skill->entity.Get());
}

// ===========================================================================
// chaining

bool ChainManager::ChainShouldEnd(Entity* sender) const {
    if (mode == Mode::direct) return true;
    const LightBeamSkill* beam = sender ? sender->GetSkill<LightBeamSkill>(LightBeamSkill::kSkillName) : nullptr;
    // A sender without the beam skill gives false, so in lockOn adding a victim does not end its
    // chain.
    return beam && !beam->isPerforming();
}

// The end check also runs when the victim was refused as a duplicate, so such a call can still end
// the chain. In direct mode forceChainKeep is what lets a chain grow beyond one victim.
void ChainManager::ChainEntity(Entity* sender, Entity* entity, bool refuseDuplicates, bool forceChainKeep) {
    if (!entity) return;
    if (!sender) {
        entity->Die(true);
        return;
    }
    AddEntityToChainList(sender, entity, refuseDuplicates);
    if (!forceChainKeep && ChainShouldEnd(sender)) EndChain(sender);
}

void ChainManager::AddEntityToChainList(Entity* sender, Entity* victim, bool refuseDuplicates) {
    if (!sender || !victim) return;
    Chain* chain = FindChain(sender);
    if (!chain) {
        chain = &chainedEntities.emplace_back(Chain{sender, std::make_shared<EntityList>()});
        _chainedEntities = chain->entities;
        // Removing before adding keeps a single handler per sender, so one kill is not handled
        // twice.
        sender->onKillEvent.Remove(this, &ChainManager::OnSenderKill);
        sender->onKillEvent.Add(this, &ChainManager::OnSenderKill);
    }
    EntityList& list = *chain->entities;
    if (refuseDuplicates && Holds(list, victim)) return;
    // Raised while the new chain is still empty, so listeners that ask for its length get 0; the
    // victim goes in only afterwards.
    if (list.empty()) onStartChain.Invoke(sender, victim);
    // A listener may have changed the table: find the chain again.
    chain = FindChain(sender);
    // A listener that cleared the table has cancelled the chain: the victim is not added and gets
    // no handlers.
    if (!chain) return;
    chain->entities->emplace_back(victim);
    const int count = static_cast<int>(chain->entities->size());
    PlayAddFeedback();
    ListenToVictim(victim, true);
    onEntityChained.Invoke(sender, victim, count);
}

void ChainManager::PlayAddFeedback() {
    if (CameraShake* shake = chainAddShake.Get()) {
        // Counts the chains in the table, not the victims: 0.9 with one sender, 1.0 with two.
        shake->factor = 0.8f + 0.1f * static_cast<float>(chainedEntities.size());
        if (CameraManager::HasInstance()) CameraManager::Instance()->Shake(shake);
    }
    if (mode != Mode::lockOn || litSounds.empty() || !AudioManager::HasInstance()) return;
    auto& random = engine::Random::Global();
    const auto& clip = litSounds[static_cast<size_t>(random.Range(0, static_cast<int>(litSounds.size())))];
    if (!clip.value) return;
    AudioRef voice = AudioManager::Instance()->PlaySound(clip.value, false, 0, 0.25f);
    if (voice && voice->source) voice->source->SetPitch(random.Range(0.8f, 1.2f));
}

// onEndChain listeners may still change the chain, which is why KillChainedEntities takes only the
// sender and searches again.
void ChainManager::EndChain(Entity* sender) {
    Chain* chain = FindChain(sender);
    if (!chain || chain->entities->empty()) return;
    onEndChain.Invoke(sender, static_cast<int>(chain->entities->size()));
    KillChainedEntities(sender);
}

void ChainManager::KillChainedEntities(Entity* sender) {
    Chain* chain = FindChain(sender);
    if (!chain) return;
    const engine::Vector2 from(sender->GetTransform().Position());
    // The queue is a member, so leftovers must go first. Victims already gone are not queued, and
    // distance is measured in x and y only.
    killOrder_.Clear();
    for (const engine::Ref<Entity>& e : *chain->entities)
        if (e) killOrder_.Enqueue(e, glm::distance(from, engine::Vector2(e->GetTransform().Position())));
    EntityList kills;
    kills.reserve(static_cast<size_t>(killOrder_.Count()));
    // Each victim leaves the table before any kill starts, so the kill events raised later find
    // nothing to remove. Taking out the last one erases the chain itself, and `chain` must not be
    // used after this loop.
    while (auto next = killOrder_.Dequeue()) {
        kills.push_back(*next);
        RemoveEntityFromList(next->Get(), sender);
    }
    ClearTable();
    StartRoutine(SequentialKills(sender, std::move(kills)));
}

// Both parameters are taken by value because the routine outlives its caller: the list has to stay
// valid across the waits.
engine::Routine ChainManager::SequentialKills(engine::Ref<Entity> sender, EntityList victims) {
    const float n = static_cast<float>(victims.size());
    if (n <= 0) co_return;
    // With the default 1 s and 0.1 s, 5 victims give min(1, 0.5) / 5 = 0.1 s between kills, and 20
    // give min(1, 2) / 20 = 0.05 s. The check above keeps n from being 0 here.
    const float pause = std::min(sequentialKillDuration, sequentialKillMinStep * n) / n;
    for (const engine::Ref<Entity>& victim : victims) {
        if (GameManager::StateIs(GameState::GameOver)) break;
        // Either side may vanish during a wait. A missing victim is skipped but its pause still
        // passes.
        if (Entity* v = victim.Get()) v->GetKilledBy(sender.Get());
        co_await engine::WaitSeconds{pause};
    }
    victims.clear();
}

// ===========================================================================
// leaving a chain

void ChainManager::UnchainEntity(Entity* entity) {
    Chain* chain = FindChainHolding(entity);
    Entity* sender = chain ? chain->sender.Get() : nullptr;
    // Raised before the removal, so the count still includes the entity. The removal then searches
    // by sender again and does nothing if a listener already took the entity out.
    onEntityUnchained.Invoke(sender, entity, chain ? static_cast<int>(chain->entities->size()) : 0);
    RemoveEntityFromList(entity, sender);
}

void ChainManager::RemoveEntityFromList(Entity* entity, Entity* sender) {
    if (!entity || !sender) return;
    auto chain = std::find_if(chainedEntities.begin(), chainedEntities.end(), [sender](const Chain& c) { return c.sender.Get() == sender; });
    if (chain == chainedEntities.end()) return;
    EntityList& list = *chain->entities;
    auto it = std::find_if(list.begin(), list.end(), [entity](const engine::Ref<Entity>& e) { return e.Get() == entity; });
    if (it == list.end()) return;
    list.erase(it);
    // Another sender may hold the same monster: its listeners stay for that chain.
    if (!FindChainHolding(entity)) ListenToVictim(entity, false);
    // Erasing the chain shifts the later ones, so pointers and references into the table are stale
    // after a call that empties a list.
    if (!list.empty()) return;
    sender->onKillEvent.Remove(this, &ChainManager::OnSenderKill);
    chainedEntities.erase(chain);
}

void ChainManager::ClearSenderList(Entity* sender) {
    Chain* chain = FindChain(sender);
    if (!chain) return;
    // The copy is needed because each removal shortens the real list, and the last one destroys
    // the chain that holds it.
    const EntityList copy = *chain->entities;
    for (const engine::Ref<Entity>& e : copy) RemoveEntityFromList(e.Get(), sender);
}

void ChainManager::ClearTable() {
    // The table is moved out first, so it is already empty while the handlers are being removed.
    std::vector<Chain> dropped = std::move(chainedEntities);
    chainedEntities.clear();
    for (Chain& chain : dropped) {
        if (Entity* sender = chain.sender.Get()) sender->onKillEvent.Remove(this, &ChainManager::OnSenderKill);
        for (const engine::Ref<Entity>& e : *chain.entities) ListenToVictim(e.Get(), false);
    }
}

// Starts by removing in both cases: a monster chained by two senders still has one handler per
// event, not two.
void ChainManager::ListenToVictim(Entity* victim, bool listen) {
    if (!victim) return;
    victim->onDespawnEvent.Remove(this, &ChainManager::OnVictimDespawn);
    GaugeManager* darkness = DarknessOf(victim);
    if (darkness) darkness->onDecreased.Remove(this, &ChainManager::OnVictimDarknessDecreased);
    if (!listen) return;
    victim->onDespawnEvent.Add(this, &ChainManager::OnVictimDespawn);
    if (darkness) darkness->onDecreased.Add(this, &ChainManager::OnVictimDarknessDecreased);
}

void ChainManager::OnSenderKill(Entity* killer, Entity* victim) { RemoveEntityFromList(victim, killer); }

// Takes the entity out of the first chain holding it, without onEntityUnchained. If a second chain
// holds it too, the handler stays for that one.
void ChainManager::OnVictimDarknessDecreased(GaugeManager* gauge, float) {
    Entity* e = gauge ? gauge->GetEntity() : nullptr;
    if (Chain* chain = FindChainHolding(e)) RemoveEntityFromList(e, chain->sender.Get());
}

// A pooled monster comes back as a new one: it must not be killed by an old chain.
void ChainManager::OnVictimDespawn(Entity* victim) {
    // Runs backwards because a removal may erase chain i; only chains already visited move down.
    for (size_t i = chainedEntities.size(); i-- > 0;) {
        Chain& chain = chainedEntities[i];
        if (!Holds(*chain.entities, victim)) continue;
        // RemoveEntityFromList needs a live sender, so a chain whose sender is gone is cleaned by
        // hand.
        if (Entity* sender = chain.sender.Get())
            RemoveEntityFromList(victim, sender);
        else
            std::erase_if(*chain.entities, [victim](const engine::Ref<Entity>& e) { return e.Get() == victim; });
    }
    // The by-hand path leaves the handlers in place; this drops them before the monster is reused.
    ListenToVictim(victim, false);
}

// ===========================================================================
// queries

ChainManager::Chain* ChainManager::FindChain(Entity* sender) {
    // A null sender would otherwise match a chain whose sender is gone.
    if (!sender) return nullptr;
    for (Chain& c : chainedEntities)
        if (c.sender.Get() == sender) return &c;
    return nullptr;
}

// Goes in table order, so the oldest chain wins when several hold the entity.
ChainManager::Chain* ChainManager::FindChainHolding(Entity* entity) {
    if (!entity) return nullptr;
    for (Chain& c : chainedEntities)
        if (Holds(*c.entities, entity)) return &c;
    return nullptr;
}

// Returns the live list, not a copy: code that adds or removes victims while looping over it must
// copy it first.
const ChainManager::EntityList& ChainManager::GetChainedEntities(Entity* sender) const {
    static const EntityList kEmpty;
    for (const Chain& c : chainedEntities)
        if (c.sender.Get() == sender) return *c.entities;
    return kEmpty;
}

}  // namespace morvex
