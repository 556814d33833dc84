/*
 * Brings points and life to the player, carried by flying orbs or added at once when no orb can be
 * spawned. Each amount is listed against its orb and paid when the orb arrives or goes back to its
 * pool, whichever comes first; taking the entry out as it is paid keeps it from counting twice.
 * The player's events are listened to only while the game state is Play. The end of a chain sends
 * one payment per scoring victim, then shows and announces the sum times the current multiplier. A
 * separate path raises a shared multiplier offset on special damage, and the frame hook drops it
 * again.
 */
#include "game/runs/ScoreManager.h"

#include <algorithm>
#include <optional>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "game/actors/Damage.h"
#include "game/actors/Entity.h"
#include "game/actors/GaugeManager.h"
#include "game/actors/HealthManager.h"
#include "game/actors/Orb.h"
#include "game/base/Recyclable.h"
#include "game/base/Recycler.h"
#include "game/core/GameManager.h"
#include "game/player/ChainManager.h"
#include "game/player/Player.h"
#include "game/presentation/CameraManager.h"
#include "game/runs/RunManager.h"
#include "game/ui/EventScore.h"
#include "game/ui/PlayerIndicator.h"

namespace morvex {

namespace {
// Handed to the flight of score orbs as its last argument; bonus, life and fast orbs pass 0 there.
constexpr float kScoreOrbDelay = 0.5f;
// How long, in game time, the multiplier offset outlasts the latest special damage.
constexpr float kMultiplierEffectLinger = 0.2f;
const engine::Color kLifeColor{1, 0, 0, 1};

// Decides the space score orbs live in: with lock-on they stay in the world and fly to the player,
// otherwise they are interface orbs that fly to the score icon. False when there is no chain
// manager.
bool LockOn() {
    ChainManager* chains = ChainManager::HasInstance() ? ChainManager::Instance() : nullptr;
    return chains && chains->mode == ChainManager::Mode::lockOn;
}

// A missing object gives the origin, so callers can pass a null pointer.
engine::Vector3 PositionOf(const engine::Object* o) { return o ? o->GetTransform().Position() : engine::Vector3{0, 0, 0}; }
}  // namespace

void ScoreManager::Describe(engine::TypeBuilder<ScoreManager>& t) {
    t.Field("game", &ScoreManager::game);
    t.Field("scoringRewardsSoul", &ScoreManager::scoringRewardsSoul);
    t.Field("scoringRewardsSouls", &ScoreManager::scoringRewardsSouls);
    t.Field("scoringRewardsShard", &ScoreManager::scoringRewardsShard);
    t.Field("scoringRewardsShards", &ScoreManager::scoringRewardsShards);
    t.Field("scoringRewardsHealth", &ScoreManager::scoringRewardsHealth);
    t.Field("scoringRewardsMana", &ScoreManager::scoringRewardsMana);
    t.Field("scoringRewardsTime", &ScoreManager::scoringRewardsTime);
    t.Field("scoringRewardsBombed", &ScoreManager::scoringRewardsBombed);
    t.Field("scoringRewardsMaxed", &ScoreManager::scoringRewardsMaxed);
    t.Field("scoringRewardsFrozen", &ScoreManager::scoringRewardsFrozen);
    t.Field("scoringCriteriaWave", &ScoreManager::scoringCriteriaWave);
    t.Field("scoringCriteriaWaves", &ScoreManager::scoringCriteriaWaves);
    t.Field("scoringCriteriaPerfectRepel", &ScoreManager::scoringCriteriaPerfectRepel);
    t.Field("scoringCriteriaNoHitPhase", &ScoreManager::scoringCriteriaNoHitPhase);
    t.Field("scoringCriteriaNoHitWave", &ScoreManager::scoringCriteriaNoHitWave);
    t.Field("scoringCriteriaNewPhase", &ScoreManager::scoringCriteriaNewPhase);
    t.Field("scoringCriteriaNewWave", &ScoreManager::scoringCriteriaNewWave);
    t.Field("scoringCriteriaKilledEnemy", &ScoreManager::scoringCriteriaKilledEnemy);
    t.Field("scoringCriteriaKilledFrozen", &ScoreManager::scoringCriteriaKilledFrozen);
    t.Field("scoringCriteriaKilledByBomb", &ScoreManager::scoringCriteriaKilledByBomb);
    t.Field("multiplicatorIndicator", &ScoreManager::multiplicatorIndicator);
    t.Field("multiplicatorKills", &ScoreManager::multiplicatorKills);
    t.Field("multiplicatorBreak", &ScoreManager::multiplicatorBreak);
    t.Field("gainedTotem", &ScoreManager::gainedTotem);
    t.Field("lostTotem", &ScoreManager::lostTotem);
    t.Field("orbWorldPrefab", &ScoreManager::orbWorldPrefab);
    t.Field("orbUIPrefab", &ScoreManager::orbUIPrefab);
    t.Field("fastOrbPrefab", &ScoreManager::fastOrbPrefab);
    t.Field("playerScore", &ScoreManager::playerScore);
    t.Field("minimalScore", &ScoreManager::minimalScore);
    t.Field("currentMultiplier", &ScoreManager::currentMultiplier);
    t.Field("lifeConversionFactor", &ScoreManager::lifeConversionFactor);
    t.Field("lastStandLifeConversionFactor", &ScoreManager::lastStandLifeConversionFactor);
    t.Field("eventScorePrefab", &ScoreManager::eventScorePrefab);
    t.Field("orbMainColor", &ScoreManager::orbMainColor);
    t.Field("orbSecondaryColor", &ScoreManager::orbSecondaryColor);
    t.Field("bonusMainColor", &ScoreManager::bonusMainColor);
    t.Field("bonusSecondaryColor", &ScoreManager::bonusSecondaryColor);
    t.Field("orbIcon", &ScoreManager::orbIcon);
    t.Field("creditsIcon", &ScoreManager::creditsIcon);
    t.Field("healthIcon", &ScoreManager::healthIcon);
    t.Field("manaIcon", &ScoreManager::manaIcon);
    t.Field("soulsIcon", &ScoreManager::soulsIcon);
    t.Field("timeIcon", &ScoreManager::timeIcon);
    t.Field("creditsColor", &ScoreManager::creditsColor);
    t.Field("healthColor", &ScoreManager::healthColor);
    t.Field("manaColor", &ScoreManager::manaColor);
    t.Field("soulsColor", &ScoreManager::soulsColor);
    t.Field("timeColor", &ScoreManager::timeColor);
    t.Field("frozenColor", &ScoreManager::frozenColor);
    t.Field("bombedColor", &ScoreManager::bombedColor);
    t.Field("dotColor", &ScoreManager::dotColor);
    t.Field("chainIndicator", &ScoreManager::chainIndicator);
    t.Field("chainTransform", &ScoreManager::chainTransform);
    t.Field("healthTransform", &ScoreManager::healthTransform);
    t.Field("useOrbs", &ScoreManager::useOrbs);
    t.Field("calculateMultiplier", &ScoreManager::calculateMultiplier);
}

// ---------------------------------------------------------------------------
// hooks

void ScoreManager::OnEnable() {
    GameManager* g = Game();
    if (!g) return;
    // OnDisable removes these handlers by the same owner and key, so the strings in both places
    // must match.
    g->onGameStart.Add(this, "clear", [this] { ClearLoadedOrbs(); });
    g->onGameEnds.Add(this, "clear", [this](GameWorld*, bool) { ClearLoadedOrbs(); });
    g->onGameStateChange.Add(this, &ScoreManager::OnGameStateChange);
    // The game may already be in Play when this component is enabled, and no change would be
    // announced then, so the current state is handled here directly.
    OnGameStateChange(g->state());
}

void ScoreManager::OnDisable() {
    if (GameManager* g = Game()) {
        g->onGameStart.Remove(this, "clear");
        g->onGameEnds.Remove(this, "clear");
        g->onGameStateChange.Remove(this, &ScoreManager::OnGameStateChange);
    }
    if (playMode) ListenToPlayer(false);
    // With the flag cleared, enabling the component again during Play subscribes afresh.
    playMode = false;
}

void ScoreManager::OnFrame() {
    // Every special damage renews the time, so the offset ends only after a pause longer than the
    // linger: with the last one at 10.0 it is reverted on the first frame past 10.2.
    if (Multiplicator::multiplicatorOffset > 0 &&
        static_cast<float>(engine::Time::GameTime()) - lastMultiplicatorSpecialTime > kMultiplierEffectLinger)
        RevertMultiplicatorOffset();
}

// The authored reference wins over the global instance. Null when neither exists, which callers
// must check.
GameManager* ScoreManager::Game() const {
    if (GameManager* g = game.Get()) return g;
    return GameManager::HasInstance() ? GameManager::Instance() : nullptr;
}

Player* ScoreManager::GamePlayer() const {
    GameManager* g = Game();
    return g ? g->player() : nullptr;
}

// Acts on entering and leaving Play only; playMode remembers which side we are on, so a repeated
// Play does not subscribe again. Any other state, Cutscene included, ends the listening.
void ScoreManager::OnGameStateChange(GameState state) {
    if (state == GameState::Play && !playMode) {
        playMode = true;
        ListenToPlayer(true);
        // The display shows the player the score goes to.
        if (PlayerIndicator* display = playerScore.Get()) {
            display->player = GamePlayer();
            display->UpdateValueDisplay(false);
        }
    } else if (state != GameState::Play && playMode) {
        playMode = false;
        ListenToPlayer(false);
    }
}

void ScoreManager::ListenToPlayer(bool on) {
    // Handlers are taken off the player they were put on, which need not be the current one any
    // more. Removing before adding also means that a second call with true leaves a single
    // subscription.
    if (Player* p = listened_.Get()) {
        p->onPlayerChainStart.Remove(this, "score");
        p->onPlayerChainRemove.Remove(this, "score");
        p->onPlayerGetsDamages.Remove(this, &ScoreManager::OnPlayerGetsDamages);
    }
    listened_ = nullptr;
    if (!on) return;
    Player* p = GamePlayer();
    if (!p) return;
    // The chain's add and end carry nothing for the score.
    p->onPlayerChainStart.Add(this, "score", [this](Player*) { ClearLoadedOrbs(); });
    p->onPlayerChainRemove.Add(this, "score", [this](Player*, Entity* victim, int) { RemoveOrb(victim); });
    p->onPlayerGetsDamages.Add(this, &ScoreManager::OnPlayerGetsDamages);
    listened_ = p;
}

// ---------------------------------------------------------------------------
// places

engine::Object* ScoreManager::IconObject() const {
    // Falls back from the icon to the display itself, and to null without a display; IconPosition
    // then gives the origin.
    const PlayerIndicator* display = playerScore.Get();
    if (!display) return nullptr;
    if (const engine::Renderer* icon = display->icon.Get()) return icon->GetObject();
    return display->GetObject();
}

engine::Vector3 ScoreManager::IconPosition() const { return PositionOf(IconObject()); }

engine::Object* ScoreManager::FeedbackPoint() const {
    const PlayerIndicator* display = playerScore.Get();
    if (!display) return nullptr;
    if (engine::Object* point = display->feedbackPoint.Get()) return point;
    return display->GetObject();
}

// Turns a world position into the space of the interface orbs. Without a camera manager the
// position comes back unchanged.
engine::Vector3 ScoreManager::ConvertEmiterPosition(engine::Vector3 position) const {
    CameraManager* camera = CameraManager::HasInstance() ? CameraManager::Instance() : nullptr;
    return camera ? camera->ConvertWorldToGUIPosition(position) : position;
}

// ---------------------------------------------------------------------------
// orbs and their points

Orb* ScoreManager::SpawnOrb(Recyclable* prefab, engine::Vector3 at) {
    // Null when the prefab is unset, nothing was spawned or the spawned object has no Orb. Callers
    // that owe points or life then pay them directly.
    if (!prefab) return nullptr;
    engine::Object* o = Recycler::Spawn(prefab, at);
    return o ? o->GetComponent<Orb>() : nullptr;
}

// The single place here that changes the player's score. Without a player nothing is stored and
// only the display is refreshed.
void ScoreManager::AddScore(float points) {
    if (Player* p = GamePlayer()) p->score(p->score() + points);
    if (PlayerIndicator* display = playerScore.Get()) display->UpdateValueDisplay(false);
}

// Must be called before the orb is sent off, so that whatever ends the flight finds the entry. The
// life flag picks the list, and with it whether PayOrb adds to the health gauge or to the score.
void ScoreManager::Carry(Orb* orb, float points, bool life) {
    (life ? orbsWithLifePoints : pointsToApply).emplace_back(orb, points);
    // Heard once per pooled orb, for all its lives: paying finds nothing for
    // an orb that carries nothing.
    Recyclable* r = orb->recyclable.Get();
    if (!r || std::any_of(heardPools_.begin(), heardPools_.end(), [r](const engine::Ref<Recyclable>& h) { return h.Get() == r; })) return;
    heardPools_.emplace_back(r);
    r->onDespawnedEvent.Add(this, "pay", [this, orb](Recyclable*) { PayOrb(orb); });
}

namespace {
// Takes the orb's entry out of the list; its points, or none.
std::optional<float> Take(std::vector<std::pair<const Orb*, float>>& list, const Orb* orb) {
    // Removes the first entry of this orb only. It leaves the list before the amount is paid, so a
    // later call for the same flight gets nothing.
    auto it = std::find_if(list.begin(), list.end(), [orb](const auto& entry) { return entry.first == orb; });
    if (it == list.end()) return std::nullopt;
    const float points = it->second;
    list.erase(it);
    return points;
}
}  // namespace

// Pays what the orb carries, on arrival or when it goes back to its pool
// first, and forgets it.
void ScoreManager::PayOrb(const Orb* orb) {
    // An orb carrying 50 points adds 50 on arrival; when its return to the pool calls this again,
    // both lists come up empty and nothing is added.
    if (std::optional<float> points = Take(pointsToApply, orb)) AddScore(*points);
    if (std::optional<float> life = Take(orbsWithLifePoints, orb)) AddLifeToPlayer(*life);
}

// The orb follows the victim's centre until the sender calls Unfollow, which has to happen before
// it is given a target.
Orb* ScoreManager::SpawnScoreOrb(Entity* victim) {
    if (!victim) return nullptr;
    engine::Object* center = victim->CenterPoint();
    const engine::Vector3 at = PositionOf(center);
    Orb* orb = LockOn() ? SpawnOrb(orbWorldPrefab.Get(), at) : SpawnOrb(orbUIPrefab.Get(), ConvertEmiterPosition(at));
    if (!orb) return nullptr;
    orb->StayForever();
    orb->Follow(center);
    return orb;
}

// Pays one victim's points. Ignored outside Cutscene and Play, and for zero or negative points.
void ScoreManager::SendScoreOrbsToDudoz(Player*, float points, engine::Object*, float duration, Entity* victim) {
    if (!(GameManager::StateIs(GameState::Cutscene) || GameManager::StateIs(GameState::Play)) || points <= 0) return;
    std::erase_if(loadedOrbs, [victim](const auto& entry) { return entry.first.Get() == victim; });
    Orb* orb = useOrbs ? SpawnScoreOrb(victim) : nullptr;
    if (orb) {
        orb->Unfollow();
        engine::Object* destination = IconObject();
        // In lock-on the target is the player entity's emit point, else the entity's own object.
        // The icon remains the target only when there is no player entity.
        if (LockOn()) {
            Player* p = GamePlayer();
            Entity* e = p ? p->entity.Get() : nullptr;
            destination = e && e->emitPoint.Get() ? e->emitPoint.Get() : (e ? e->GetObject() : destination);
        }
        orb->SetColors(orbMainColor, orbSecondaryColor, engine::Color::Clear(), 1);
        orb->SetScale(1);
        Carry(orb, points, false);
        orb->GetToTarget(destination, [this](Orb* o) { PayOrb(o); }, duration, {0, 0, 0}, kScoreOrbDelay);
        return;
    }
    // With orbs switched off or none spawned, the points are added at once, so the score does not
    // depend on the visuals.
    AddScore(points);
}

// Unlike a victim's payment this works in Play only. The position is used without conversion, so
// it must already be in the space of the interface orbs.
void ScoreManager::SendBonusOrbsToPoints(Player*, float points, engine::Vector3 emiterPosition, float duration) {
    if (points <= 0 || !GameManager::StateIs(GameState::Play)) return;
    Orb* orb = useOrbs ? SpawnOrb(orbUIPrefab.Get(), emiterPosition) : nullptr;
    if (!orb) {
        AddScore(points);
        return;
    }
    orb->SetColors(bonusMainColor, bonusSecondaryColor, engine::Color::Clear(), 1);
    // The size grows with the points and has no upper limit: 2 points give 2.0, 10 points give
    // 4.0.
    orb->SetScale(points * 0.25f + 1.5f);
    Carry(orb, points, false);
    orb->GetToTarget(IconObject(), [this](Orb* o) { PayOrb(o); }, duration, {0, 0, 0}, 0);
}

// Leaves the entries in the list. ClearLoadedOrbs calls this while walking the same list, so
// erasing here would invalidate its loop.
void ScoreManager::RemoveOrb(Entity* victim) {
    for (auto& [entity, orbRef] : loadedOrbs)
        if (entity.Get() == victim)
            if (Orb* orb = orbRef.Get()) orb->Die(true, true);
}

void ScoreManager::ClearLoadedOrbs() {
    for (auto& entry : loadedOrbs) RemoveOrb(entry.first.Get());
    loadedOrbs.clear();
}

// ---------------------------------------------------------------------------
// life

void ScoreManager::SendLifePointsToPlayer(float points) {
    // Each orb carries the full amount, so the multiplier sets the total: 0.2 points at multiplier
    // 3 make three orbs and 0.6 life in all. A multiplier of 0 gives nothing.
    for (int i = 0; i < currentMultiplier; ++i) {
        Orb* orb = SpawnOrb(orbWorldPrefab.Get(), PositionOf(chainIndicator.Get()));
        if (!orb) {
            AddLifeToPlayer(points);
            continue;
        }
        orb->Unfollow();
        orb->SetColors(kLifeColor, kLifeColor, engine::Color::Clear(), 1);
        // The size follows the points between 0 and 1, so 0.5 gives 1.125, and anything above 1
        // stays at 1.5.
        orb->SetScale(engine::Lerp(0.75f, 1.5f, std::clamp(points, 0.0f, 1.0f)));
        Carry(orb, points, true);
        // The target is a fixed position read now, not an object. The random duration spreads the
        // arrivals of orbs sent together.
        orb->GetToTarget(PositionOf(healthTransform.Get()), [this](Orb* o) { PayOrb(o); }, engine::Random::Global().Range(0.5f, 0.75f),
                         {0, 0, 0}, 0);
    }
}

void ScoreManager::AddLifeToPlayer(float amount) {
    Player* p = GamePlayer();
    Entity* e = p ? p->entity.Get() : nullptr;
    GaugeManager* health = e ? e->health.Get() : nullptr;
    if (!health) return;
    // The gauge is released for increase before the new amount is set, so the order of these two
    // calls matters. No upper limit is applied here.
    health->UnlockIncrease();
    health->SetAmount(health->Amount() + amount);
}

// ---------------------------------------------------------------------------
// chain total

float ScoreManager::CalculateChainKillPoints(Entity* entity, Player* player) {
    // Does more than calculate: given a player it also sends each victim's points on their way,
    // while a null player only yields the sum. Victims scoring 10, 0 and 25 lead to two payments
    // and a result of 35.
    ChainManager* chains = ChainManager::HasInstance() ? ChainManager::Instance() : nullptr;
    if (!chains || !entity) return 0;
    float sum = 0;
    const ChainManager::EntityList chained = chains->GetChainedEntities(entity);
    for (const engine::Ref<Entity>& ref : chained) {
        Entity* victim = ref.Get();
        if (!victim || victim->baseScore <= 0) continue;
        if (player) SendScoreOrbsToDudoz(player, victim->baseScore, nullptr, 0.5f, victim);
        sum += victim->baseScore;
    }
    return sum;
}

// A chain without scoring victims ends silently, with no label and no event. A sum of 35 at
// multiplier 3 is shown and announced as 105.
void ScoreManager::EndChain(Player* player) {
    if (!player) return;
    const float points = CalculateChainKillPoints(player->entity.Get(), player);
    if (points <= 0) return;
    const float total = points * static_cast<float>(currentMultiplier);
    // Cancels a total still waiting to be shown, so when chains end in quick succession only the
    // latest label appears. It stops every routine of this component, including any added later
    // for another purpose.
    StopAllRoutines();
    DisplayTotalAddPoints(total, 0.75f);
    onChainScore.Invoke(total);
}

void ScoreManager::DisplayTotalAddPoints(float total, float delay) {
    // An inactive component skips the label; the chain's points and the score event do not depend
    // on it.
    if (IsActiveAndEnabled()) StartRoutine(DisplayTotal(total, delay));
}

engine::Routine ScoreManager::DisplayTotal(float total, float delay) {
    co_await engine::WaitSeconds{delay};
    // The cast drops the fraction, so 37.8 is shown as +37.
    EventScore::Display(IconObject(), "+" + std::to_string(static_cast<long long>(total)), orbMainColor, 0.75f, {-0.1f, -0.1f}, false);
    if (PlayerIndicator* display = playerScore.Get()) display->UpdateValueDisplay(false);
}

// ---------------------------------------------------------------------------
// multiplier effect

void ScoreManager::OnPlayerGetsDamages(Player*, Impact*, std::vector<Damage>& damages) {
    // One entry of this type among the damages is enough. Without a current run nothing happens,
    // and the time is not renewed either.
    const bool special = std::any_of(damages.begin(), damages.end(), [](const Damage& d) { return d.type == "Multiplicator"; });
    GameRun* run = RunManager::CurrentRun();
    if (!special || !run) return;
    // Only the first special damage raises the offset and sends the event; later ones just extend
    // its time, so it does not stack.
    if (Multiplicator::multiplicatorOffset == 0) {
        Multiplicator::multiplicatorOffset = 1;
        run->multiplicator.SendIncreaseEvent(gainedTotem.ToString());
    }
    lastMultiplicatorSpecialTime = static_cast<float>(engine::Time::GameTime());
}

// The shared offset goes back to 0 even when no run is left to tell. It is cleared before the
// event is sent, so listeners that read it see the lowered value.
void ScoreManager::RevertMultiplicatorOffset() {
    Multiplicator::multiplicatorOffset = 0;
    if (GameRun* run = RunManager::CurrentRun()) run->multiplicator.SendBreakEvent(lostTotem.ToString());
}

// ---------------------------------------------------------------------------
// fast orbs

Orb* ScoreManager::SpawnFastOrb(engine::Vector3 at) {
    // Fast orbs are purely visual: they are never passed to Carry and so pay nothing. None are
    // spawned outside Play.
    if (!GameManager::StateIs(GameState::Play)) return nullptr;
    return SpawnOrb(fastOrbPrefab.Get(), at);
}

// Flies from the score icon to a place in the world. Only the destination is converted, since the
// icon's position is used as it stands.
void ScoreManager::TransferOrbTo(engine::Vector3 destination) {
    if (Orb* orb = SpawnFastOrb(IconPosition())) orb->GetToTarget(ConvertEmiterPosition(destination), nullptr, 0, {0, 0, 0}, 0);
}

// The reverse trip, from a place in the world to the icon, so here the starting point is
// converted.
void ScoreManager::GetOrbFrom(engine::Vector3 source) {
    if (Orb* orb = SpawnFastOrb(ConvertEmiterPosition(source))) orb->GetToTarget(IconPosition(), nullptr, 0, {0, 0, 0}, 0);
}

}  // namespace morvex
