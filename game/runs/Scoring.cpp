/*
 * Turns player deeds and wave ends into scored reports. A criterion hooks itself to a player's
 * events, to the repel skill of the player's entity or to the spawn manager's wave end, according
 * to its type, and its handlers decide whether the deed counts and which score applies. The report
 * then passes through the container, which scales it by the reward kind's factor and raises its
 * own event for listeners. StartListening must run before reports are forwarded, and StopListening
 * relies on the player list that each criterion builds while hooking.
 */
#include "game/runs/Scoring.h"

#include <algorithm>

#include "engine/core/Statics.h"
#include "game/actors/Bomb.h"
#include "game/actors/Entity.h"
#include "game/actors/EntityVariant.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerSkillKinds.h"
#include "game/runs/RunManager.h"
#include "game/runs/ScoreManager.h"
#include "game/runs/SpawnManager.h"

namespace morvex {

namespace {
engine::StaticReset resetFactors{"Scoring.factorPerRewardType", [] { Scoring::factorPerRewardType.clear(); }};

// Handlers are added and removed under the criterion's address plus this key, so both sides must
// use the same pair.
constexpr const char* kKey = "scoring";

// The floor also keeps the division in RemoveRewardTypeFactor away from zero. Adding and removing
// clamp alike, so a factor of 0 is stored as 0.01 and later divided out as 0.01.
float AtLeastOnePercent(float factor) { return std::max(factor, 0.01f); }

// A phase criterion counts the current phase's own waves (Story's are 3, 2,
// 3, 1 and 1 long); without a phase, wavesPerPhase.
int WavesPerPhase() {
    GameRun* run = RunManager::CurrentRun();
    return run ? run->WavesInPhase() : GameRun{}.wavesPerPhase;
}

// Translates a wave number into its place in the current phase; without a run the number passes
// through unchanged.
int PhaseWave(int localWave) {
    GameRun* run = RunManager::CurrentRun();
    return run ? run->PhaseWave(localWave) : localWave;
}

RepelSkill* RepelOf(Entity* e) { return e ? e->GetComponentInChildren<RepelSkill>(true) : nullptr; }
}  // namespace

// ---------------------------------------------------------------------------
// one criterion

void ScoringCriteria::Describe(engine::RecordBuilder<ScoringCriteria>& r) {
    // Only authored members are described; the wave count and the hooks are live state and stay
    // out of the record.
    r.Field("id", &ScoringCriteria::id);
    r.Field("index", &ScoringCriteria::index);
    r.Field("applyMultiplicator", &ScoringCriteria::applyMultiplicator);
    r.Field("type", &ScoringCriteria::type);
    r.Field("reward", &ScoringCriteria::reward);
    r.Field("entityVariantId", &ScoringCriteria::entityVariantId);
    r.Field("scores", &ScoringCriteria::scores);
    r.Field("color", &ScoringCriteria::color);
}

// Hooks only the events this type needs, then records the player so that StopListening can find
// the hooks again.
void ScoringCriteria::StartListening(Player* player) {
    if (!player) return;
    switch (type) {
        case CriteriaType::PlayerKills:
            player->onPlayerKills.Add(this, kKey, [this](Player* p, Entity* victim) { OnPlayerKills(p, victim); });
            break;
        case CriteriaType::PlayerMakesAPerfectRepel:
            if (RepelSkill* repel = RepelOf(player->entity.Get())) {
                repel->onRepelEnd.Add(this, kKey, [this](const std::vector<engine::Ref<Entity>>&, bool perfect) { OnPlayerMakesARepel(perfect); });
                repelEntities_.emplace_back(player->entity.Get());
            }
            break;
        case CriteriaType::PlayerPassesWaveWithNoHit:
        case CriteriaType::PlayerPassesPhaseWithNoHit:
            HookWaveEnd(true);
            player->onPlayerGetsAttacked.Add(this, kKey, [this](Player*, Entity*) { OnPlayerGetsAttacked(); });
            break;
        case CriteriaType::PlayerReachesNewWave:
        case CriteriaType::PlayerReachesNewPhase:
            HookWaveEnd(true);
            break;
        default:
            // A criterion of type None hooks nothing, so it must not enter the listened list
            // either.
            return;
    }
    listened_.emplace_back(player);
}

// Does nothing for a player this criterion is not hooked to, which lets Scoring::StartListening
// call it before each hooking.
void ScoringCriteria::StopListening(Player* player) {
    if (!player) return;
    auto at = std::find_if(listened_.begin(), listened_.end(), [player](const engine::Ref<Player>& p) { return p.Get() == player; });
    if (at == listened_.end()) return;
    listened_.erase(at);
    player->onPlayerKills.Remove(this, kKey);
    player->onPlayerGetsAttacked.Remove(this, kKey);
    if (type == CriteriaType::PlayerMakesAPerfectRepel) {
        // The entity heard may have gone back to its pool since: unhook every
        // one still alive that this criterion listens to.
        for (engine::Ref<Entity>& e : repelEntities_)
            if (RepelSkill* repel = RepelOf(e.Get())) repel->onRepelEnd.Remove(this, kKey);
        repelEntities_.clear();
    }
    // The wave hook is shared by all listened players, so it goes only when the last of them has
    // left.
    if (listened_.empty()) HookWaveEnd(false);
}

void ScoringCriteria::HookWaveEnd(bool on) {
    SpawnManager* spawns = SpawnManager::HasInstance() ? SpawnManager::Instance() : nullptr;
    if (!spawns) return;
    // Removing first keeps a single subscription however many players are hooked. With two
    // players, a second one would advance wavesWithoutHit twice per wave.
    spawns->onWaveEnd.Remove(this, kKey);
    if (on) spawns->onWaveEnd.Add(this, kKey, [this](SpawnGenerator* g, int wave) { OnPlayerReachesWave(g, wave); });
}

// With scores {10, 20}, Frozen gives 20, while Bombed (index 2) lies beyond the list and gives 10.
// An empty list gives 0.
float ScoringCriteria::ScoreFor(EntityState state) const {
    if (scores.empty()) return 0;
    const auto i = static_cast<size_t>(state);
    return i < scores.size() ? scores[i] : scores[0];
}

void ScoringCriteria::Report(Player* player, float score, Entity* entity, EntityState state) {
    onCriteriaFilled.Invoke(player, this, score, entity, state);
}

// Kills of another variant, or of a victim without a variant model, are ignored. A victim that is
// both bombed and frozen counts as Bombed, because that test comes first.
void ScoringCriteria::OnPlayerKills(Player* player, Entity* victim) {
    EntityVariant* variant = victim ? victim->variant.Get() : nullptr;
    const EntityVariant::VariantModel* model = variant ? variant->GetModel(variant->CurrentVariant()) : nullptr;
    if (!model || model->id != entityVariantId) return;
    const EntityState state = Bomb::IsVictim(victim) ? EntityState::Bombed : victim->IsFrozen() ? EntityState::Frozen : EntityState::Normal;
    Report(player, ScoreFor(state), victim, state);
}

void ScoringCriteria::OnPlayerMakesARepel(bool perfectRepel) {
    if (perfectRepel) Report(nullptr, ScoreFor(EntityState::Normal), nullptr, EntityState::Normal);
}

// One count serves all players hooked to this criterion, so an attack on one of them ends the
// streak for all.
void ScoringCriteria::OnPlayerGetsAttacked() { wavesWithoutHit = 0; }

void ScoringCriteria::OnPlayerReachesWave(SpawnGenerator*, int waveCount) {
    // The lower bound of 1 keeps the modulo below from dividing by zero.
    const int p = std::max(1, WavesPerPhase());
    const bool phaseEnds = PhaseWave(waveCount) % p == 0;
    bool report = false;
    switch (type) {
        case CriteriaType::PlayerPassesWaveWithNoHit: report = wavesWithoutHit > 0; break;
        // With p = 3 and a fresh count of 1, the three wave ends see 1, 2 and 3, so the third
        // reports. An attack during the second wave sets 0; the ends then see 0 and 1, and the
        // phase does not report.
        case CriteriaType::PlayerPassesPhaseWithNoHit: report = phaseEnds && wavesWithoutHit >= p; break;
        case CriteriaType::PlayerReachesNewWave: report = true; break;
        case CriteriaType::PlayerReachesNewPhase: report = phaseEnds; break;
        default: break;
    }
    // Wave reports carry neither player nor entity, so listeners must accept null for both.
    if (report) Report(nullptr, ScoreFor(EntityState::Normal), nullptr, EntityState::Normal);
    // Counting comes after the test, so the value tested already includes the wave that is ending.
    // After an attack it is 0 at that wave's end and 1 at the next.
    ++wavesWithoutHit;
}

// ---------------------------------------------------------------------------
// the container

void Scoring::Describe(engine::RecordBuilder<Scoring>& r) {
    r.Field("parameters", &Scoring::parameters);
    r.Convert(&Scoring::Loaded, &Scoring::Saving);
}

void Scoring::CheckContent(const std::function<void(const std::string&)>& error) const {
    for (const Criteria& c : parameters)
        if (c.scores.empty()) error("criterion " + std::to_string(c.id) + " has no score");
}

void Scoring::Reset() {
    // Clearing the flag lets the next StartListening make a full pass, which replaces the hooks of
    // active players.
    isListening = false;
    for (Criteria& c : parameters) c.Reset();
}

void Scoring::StartListening() {
    if (isListening) return;
    PlayerManager* roster = PlayerManager::HasInstance() ? PlayerManager::Instance() : nullptr;
    for (Criteria& c : parameters) {
        if (roster)
            for (const engine::Ref<Player>& ref : roster->activePlayers)
                if (Player* p = ref.Get()) {
                    // Unhooking first avoids a second entry in the listened list when the player
                    // is already hooked.
                    c.StopListening(p);
                    c.StartListening(p);
                }
        // Drops every handler on the criterion's event, so a report is forwarded once. Other
        // listeners that attach to a criterion directly must do so after this.
        c.onCriteriaFilled.Clear();
        c.onCriteriaFilled.Add(this, "forward",
                               [this](Player* p, Criteria* cr, float s, Entity* e, EntityState st) { OnScoringCriteriaFilled(p, cr, s, e, st); });
    }
    isListening = true;
}

void Scoring::StopListening() {
    if (!isListening) return;
    for (Criteria& c : parameters) {
        // A copy is needed because each StopListening call erases from the criterion's own list.
        const std::vector<engine::Ref<Player>> players = c.ListenedPlayers();
        for (const engine::Ref<Player>& ref : players)
            if (Player* p = ref.Get()) c.StopListening(p);
        c.onCriteriaFilled.Remove(this, "forward");
    }
    isListening = false;
}

// Looking up a missing kind also stores 1 for it, so even a read can grow the map.
float Scoring::RewardTypeFactor(RewardType type) { return factorPerRewardType.try_emplace(type, 1.0f).first->second; }

void Scoring::AddRewardTypeFactor(RewardType type, float factor) {
    factor = AtLeastOnePercent(factor);
    if (type == RewardType::Life)
        factorPerRewardType[type] = factor;
    else
        factorPerRewardType[type] = RewardTypeFactor(type) * factor;
}

// Undoes a multiplied factor by dividing: from 1, adding 2 and then 1.5 gives 3, and removing 2
// leaves 1.5.
void Scoring::RemoveRewardTypeFactor(RewardType type, float factor) {
    factorPerRewardType[type] = RewardTypeFactor(type) / AtLeastOnePercent(factor);
}

// A score of 100 with a factor of 1.5 goes out as 150. The criterion travels along, so listeners
// can read its reward kind and applyMultiplicator, which is not applied here.
void Scoring::OnScoringCriteriaFilled(Player* player, Criteria* criteria, float score, Entity* entity, EntityState state) {
    const float factor = criteria ? RewardTypeFactor(criteria->reward) : 1.0f;
    onCriteriaFilled.Invoke(player, criteria, score * factor, entity, state);
}

// The state matters only for kills. Without a score manager, or for type None, the label is empty.
std::string Scoring::GetTextWithType(CriteriaType type, EntityState state) {
    ScoreManager* texts = ScoreManager::HasInstance() ? ScoreManager::Instance() : nullptr;
    if (!texts) return {};
    switch (type) {
        case CriteriaType::PlayerKills:
            switch (state) {
                case EntityState::Normal: return texts->scoringCriteriaKilledEnemy.ToString();
                case EntityState::Frozen: return texts->scoringCriteriaKilledFrozen.ToString();
                case EntityState::Bombed: return texts->scoringCriteriaKilledByBomb.ToString();
            }
            return {};
        case CriteriaType::PlayerMakesAPerfectRepel: return texts->scoringCriteriaPerfectRepel.ToString();
        case CriteriaType::PlayerPassesWaveWithNoHit: return texts->scoringCriteriaNoHitWave.ToString();
        case CriteriaType::PlayerPassesPhaseWithNoHit: return texts->scoringCriteriaNoHitPhase.ToString();
        case CriteriaType::PlayerReachesNewWave: return texts->scoringCriteriaNewWave.ToString();
        case CriteriaType::PlayerReachesNewPhase:
            // The phase length is read at call time, so a three-wave phase adds "(3 ...)" with the
            // translated word for waves.
            return texts->scoringCriteriaNewPhase.ToString() + " (" + std::to_string(WavesPerPhase()) + " " +
                   texts->scoringCriteriaWaves.ToString() + ")";
        default: return {};
    }
}

}  // namespace morvex
