/*
 * Ties a player's lasting state to the pooled entity that stands for it in the world. Spawn takes
 * an entity from a spawn point and subscribes to its events, the handlers turn these into the
 * player's own events and counters, and Despawn unsubscribes and returns it. UpdateUpgrades strips
 * the entity, gathers upgrades from the global list, the run, the assist mode and the record,
 * sorts the build into its slots and applies the result. The record, the chain manager and the
 * health gauge are followed through subscriptions that must be undone when their source changes.
 */
#include "game/player/Player.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/actors/Entity.h"
#include "game/actors/EntityUpgrades.h"
#include "game/actors/GaugeManager.h"
#include "game/actors/HealthManager.h"
#include "game/actors/HitBox.h"
#include "game/ai/NavMover.h"
#include "game/ai/NavPoint.h"
#include "game/base/Recycler.h"
#include "game/core/GameManager.h"
#include "game/core/Preferences.h"
#include "game/core/RecyclableEntity.h"
#include "game/input/ControllerManager.h"
#include "game/player/ChainManager.h"
#include "game/player/Dudoz.h"
#include "game/player/PlayerControls.h"
#include "game/player/PlayerManager.h"
#include "game/progression/UpgradesList.h"
#include "game/runs/GameWorld.h"
#include "game/runs/LevelManager.h"
#include "game/runs/Portal.h"
#include "game/runs/PortalsManager.h"
#include "game/runs/RunManager.h"
#include "game/runs/RunRegistries.h"
#include "game/runs/SpawnPoint.h"
#include "game/story/CutsceneManager.h"
#include "game/ui/FloatingHealthBar.h"

namespace morvex {

namespace {
// The spawn point tagged "PlayerSpawnPoint" of the current world, or none.
SpawnPoint* CurrentPlayerSpawnPoint() {
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    GameWorld* world = game ? game->currentWorld.Get() : nullptr;
    LevelManager* level = world ? world->manager.Get() : nullptr;
    return level ? level->GetPlayerSpawnPoint() : nullptr;
}

NavPoint* CurrentPlayerWaypoint() {
    SpawnPoint* point = CurrentPlayerSpawnPoint();
    return point ? point->waypoint.Get() : nullptr;
}

std::shared_ptr<GroupUpgrade> FindUpgrade(int id) { return UpgradesList::Find(id); }

// The roster's count of active players; 1 without a roster (the player plays alone).
size_t ActivePlayersCount() {
    PlayerManager* roster = PlayerManager::HasInstance() ? PlayerManager::Instance() : nullptr;
    return roster ? roster->activePlayers.size() : 1;
}
}  // namespace

void Player::Describe(engine::TypeBuilder<Player>& t) {
    t.Field("color", &Player::color);
    t.Field("controls", &Player::controls);
    t.Field("entityPrefab", &Player::entityPrefab);
    t.Field("defaultBodyMaterial", &Player::defaultBodyMaterial);
    t.Field("defaultHairMaterial", &Player::defaultHairMaterial);
    t.Field("invulnerable", &Player::invulnerable);
    t.Field("playerMovementCurve", &Player::playerMovementCurve);
    t.Field("playerMovementSpeed", &Player::playerMovementSpeed);
}

Player::~Player() {
    // The record is shared and may outlive the player, so its events must stop calling this
    // object. listened_ is weak: a record already gone needs nothing.
    if (auto record = listened_.lock()) StopListening(*record);
}

// ---------------------------------------------------------------------------
// hooks

void Player::OnEnable() {
    if (GameManager::HasInstance())
        if (GameManager* game = GameManager::Instance()) {
            game->onGameStart.Add(this, &Player::OnGameStart);
            game->onGameStateChange.Add(this, &Player::OnGameStateChange);
        }
    ListenToChains(true);
}

void Player::OnDisable() {
    if (GameManager::HasInstance())
        if (GameManager* game = GameManager::Instance()) {
            game->onGameStart.Remove(this, &Player::OnGameStart);
            game->onGameStateChange.Remove(this, &Player::OnGameStateChange);
        }
    ListenToChains(false);
}

void Player::OnFrame() {
    if (data) data->lifeTime += engine::Time::DeltaTime();
}

void Player::ListenToChains(bool listen) {
    // The chain manager is made on demand, often after the players: follow it from its creation.
    ChainManager::onInstance.Remove(this, &Player::OnChainManagerCreated);
    if (listen) ChainManager::onInstance.Add(this, &Player::OnChainManagerCreated);
    if (!ChainManager::HasInstance()) return;
    ChainManager* chains = ChainManager::Instance();
    if (!chains) return;
    // Removed before being added, so the second call that comes from OnChainManagerCreated leaves
    // one subscription each; with listen = false the function ends after the removals.
    chains->onStartChain.Remove(this, &Player::OnChainStart);
    chains->onEndChain.Remove(this, &Player::OnChainEnd);
    chains->onEntityChained.Remove(this, &Player::OnEntityChained);
    chains->onEntityUnchained.Remove(this, &Player::OnEntityUnchained);
    if (!listen) return;
    chains->onStartChain.Add(this, &Player::OnChainStart);
    chains->onEndChain.Add(this, &Player::OnChainEnd);
    chains->onEntityChained.Add(this, &Player::OnEntityChained);
    chains->onEntityUnchained.Add(this, &Player::OnEntityUnchained);
}

void Player::OnChainManagerCreated() {
    // A disabled player stays out of the chain events; its next OnEnable subscribes to the manager
    // in place by then.
    if (IsActiveAndEnabled()) ListenToChains(true);
}

void Player::OnGameStart() {
    if (Entity* e = entity.Get())
        if (engine::Animator* animator = e->animator()) animator->SetTrigger("Idle");
}

void Player::OnGameStateChange(GameState state) {
    // The player cannot be hit outside play.
    Entity* e = entity.Get();
    HitBox* box = e ? e->hitbox.Get() : nullptr;
    if (box) box->GetObject()->SetActive(state == GameState::Play);
}

// ---------------------------------------------------------------------------
// values

void Player::SetScore(float value, bool sendEvents) {
    // The first event goes out while the old score still stands and carries the value as asked
    // for; the second follows the clamped one. From a score of 30 in Play, SetScore(-5, true)
    // announces -5, stores 0 and then reports.
    if (value == _score) return;
    const bool announced = sendEvents && (GameManager::StateIs(GameState::Play) || GameManager::StateIs(GameState::Cutscene));
    if (announced) onPlayerPreScores.Invoke(this, value);
    _score = std::max(value, 0.0f);
    if (announced) onPlayerScores.Invoke(this);
}

void Player::SetLife(float value) {
    // An unchanged life raises no event, so OnHealthUpdate can call this at each gauge update.
    if (value == _life) return;
    _life = value;
    onPlayerLifeChanges.Invoke(this);
}

void Player::SetCredits(int value) {
    if (data) data->Credits(value);
    onPlayerCreditsUpdate.Invoke(this, value);
}

void Player::SetContinues(int value) {
    _continues = std::max(value, 0);
    onPlayerContinuesUpdate.Invoke(this, value);
}

void Player::ResetScore() {
    // Silent because of the false; SetContinues below still raises its event.
    SetScore(0, false);
    hitsCount = 0;
    chainCount = 0;
    bonusCount = 0;
    SetContinues(0);
}

// ---------------------------------------------------------------------------
// run and variant

GameRun* Player::GetCurrentRun() {
    if (GameRun* run = RunManager::CurrentRun()) return run;
    // None under way: the record's last run becomes the current one.
    if (!data || !RunManager::HasInstance()) return nullptr;
    // This getter has a side effect: the run found through lastRunId is put into the RunManager.
    // The live run of that id is preferred; failing that a clone is used, so the const entry of
    // the list is not the one being played.
    RunManager* runs = RunManager::Instance();
    const GameRun* last = runs ? RunsList::GetRunWithId(data->lastRunId) : nullptr;
    if (!last) return nullptr;
    runs->run = RunsList::GetLiveRun(last->id);
    if (!runs->run) runs->run = last->Clone();
    return runs->run.get();
}

void Player::SetCurrentVariant(EntityVariant::Variant variant) {
    // An equal variant returns early, so putting the same one on again takes a direct
    // ApplyVariant, as in Reset. The value is stored even without an entity, and Spawn passes it
    // on.
    if (variant == currentVariant) return;
    currentVariant = variant;
    if (Entity* e = entity.Get())
        if (auto* variants = e->GetComponent<EntityVariant>()) variants->ApplyVariant(variant, false);
}

Entity* Player::GetCurrentModel() const {
    Entity* e = entity.Get();
    auto* variants = e ? e->GetComponent<EntityVariant>() : nullptr;
    const EntityVariant::VariantModel* model = variants ? variants->GetModel(currentVariant) : nullptr;
    return model ? model->entity.Get() : nullptr;
}

bool Player::AssistModeOn() {
    GameRun* run = GetCurrentRun();
    // Without a run there is no assist, whatever the preference says.
    return Preferences::assistModeOn() && run && run->allowAssistMode;
}

namespace {
bool InMenuEnvironment() {
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    return game && game->IsInMenuEnvironment();
}
}  // namespace

bool Player::RunMustClearBuild() {
    // Tested first: in the menus no run's rule applies, and GetCurrentRun, which may install a
    // run, is not called.
    if (InMenuEnvironment()) return false;
    GameRun* run = GetCurrentRun();
    // ClearAll implies ClearBuild, so whenever RunMustClearAll is true this is true as well.
    // UpdateUpgrades and UseLocalLevel build on that nesting.
    return run && (run->upgradesState == GameRun::UpgradesState::ClearBuild || run->upgradesState == GameRun::UpgradesState::ClearAll);
}

bool Player::RunMustClearAll() {
    if (InMenuEnvironment()) return false;
    GameRun* run = GetCurrentRun();
    return run && run->upgradesState == GameRun::UpgradesState::ClearAll;
}

// ---------------------------------------------------------------------------
// upgrades, build and levels

void Player::Reset() {
    // Stands as the life of a player without an entity or health manager; otherwise the gauge's
    // amount replaces it further down.
    SetLife(1);
    Entity* e = entity.Get();
    if (!e) {
        // The other path raises this event in ResetUpgrades, so one Reset raises it once.
        onPlayerReset.Invoke(this);
        return;
    }
    if (EntityUpgrades* held = e->upgrades.Get()) held->Clear();
    if (auto* variants = e->GetComponent<EntityVariant>()) variants->ApplyVariant(currentVariant, false);
    HealthManager* health = e->health.Get();
    if (health) health->recoveryIsOn = true;
    ResetUpgrades();
    // Read after the upgrades are back on, so the life matches the gauge as the rebuild leaves it.
    if (health) SetLife(health->amount);
    if (GameWorld* world = e->currentWorld.Get())
        if (NavMover* mover = e->mover.Get()) mover->freeMovement = world->type == GameWorld::Type::Air;
}

void Player::ResetUpgrades() {
    UpdateUpgrades(nullptr);
    onPlayerReset.Invoke(this);
}

void Player::UpdateUpgrades(Entity* target) {
    // A target puts the upgrades on an entity other than the player's own, yet the player's lists,
    // local levels and slots are rebuilt all the same.
    Entity* e = target ? target : entity.Get();
    EntityUpgrades* held = e ? e->upgrades.Get() : nullptr;
    if (!held) return;
    // The old upgrades come off before Init and Reset, and the new ones go on after them, so a
    // rebuild does not pile up on the previous one.
    held->Clear();
    e->Init();
    e->Reset();
    upgrades.clear();
    // Levels counted locally last until the next rebuild; those kept in the record are not touched
    // here.
    upgradesLevels.clear();
    if (Dudoz* body = e->GetComponent<Dudoz>()) {
        if (defaultBodyMaterial) body->ApplyOutfitMaterial(defaultBodyMaterial);
        if (defaultHairMaterial) body->ApplyHairMaterial(defaultHairMaterial);
    }

    // ClearBuild leaves out the upgrades applied automatically, and ClearAll leaves out the
    // record's build too. The run's own upgrades and the assist upgrade are gathered in both
    // cases.
    const bool clearBuild = RunMustClearBuild();
    const bool clearAll = RunMustClearAll();
    if (!clearBuild)
        for (const auto& item : UpgradesList::Upgrades)
            if (item && item->autoApplyToPlayer) upgrades.push_back(item);
    if (GameRun* run = GetCurrentRun())
        for (const auto& item : run->UpgradesToApply())
            if (item) upgrades.push_back(item);
    // The roster's upgrade object comes first; its id is looked up only when there is no object.
    if (AssistModeOn())
        if (PlayerManager* roster = PlayerManager::HasInstance() ? PlayerManager::Instance() : nullptr)
            if (auto assist = roster->assistUpgrade ? roster->assistUpgrade : FindUpgrade(roster->assistUpgradeId))
                upgrades.push_back(std::move(assist));
    if (!clearAll && data)
        for (const auto& entry : data->buildUpgrades) {
            // An entry gives an id to look up, and one that is no longer in the list is skipped.
            // Upgrades applied by hand or limited in time do not come back through a rebuild.
            std::shared_ptr<GroupUpgrade> item = entry ? FindUpgrade(entry->id) : nullptr;
            if (item && !item->applyManually && !item->isLimitedInTime) upgrades.push_back(item);
        }
    // Under ClearAll the record's build is not in force, so the slots are filled from the list
    // just gathered; nullptr makes them follow the record.
    UpdateBuildUpgrades(clearAll ? &upgrades : nullptr);
    // An item gathered twice, say by automatic application and from the build, stands twice in the
    // list but goes on the entity once.
    for (const auto& item : upgrades)
        if (!held->Contains(item.get())) held->Add(item.get(), 0);
}

void Player::UpdateBuildUpgrades(const std::vector<std::shared_ptr<GroupUpgrade>>* list) {
    // Emptied first, so that an upgrade no longer in the build does not linger in its slot.
    currentMask = nullptr;
    currentOutfit = nullptr;
    secondarySpell = nullptr;
    currentRune = nullptr;
    currentSacrifice = nullptr;
    primarySpell = nullptr;
    auto place = [this](const std::shared_ptr<GroupUpgrade>& item, const std::string& tag) {
        // An item fills one slot at most, and a later item of the same kind replaces an earlier
        // one.
        if (auto mask = std::dynamic_pointer_cast<MaskUpgrade>(item)) currentMask = mask;
        else if (auto outfit = std::dynamic_pointer_cast<OutfitUpgrade>(item)) currentOutfit = outfit;
        else if (auto sacrifice = std::dynamic_pointer_cast<SacrificeUpgrade>(item)) currentSacrifice = sacrifice;
        else if (auto rune = std::dynamic_pointer_cast<RuneUpgrade>(item)) currentRune = rune;
        else if (auto spell = std::dynamic_pointer_cast<SpellUpgrade>(item)) {
            // Any other tag means the secondary slot. Items from a list come with an empty tag, so
            // their spells all go to the primary slot and the last one stays.
            if (tag.empty() || tag == "PrimarySpell") primarySpell = spell;
            else secondarySpell = spell;
        }
    };
    if (list) {
        for (const auto& item : *list) place(item, "");
        return;
    }
    if (!data) return;  // a player without a record has an empty build
    for (const auto& entry : data->buildUpgrades)
        if (entry)
            if (auto item = FindUpgrade(entry->id)) place(item, entry->tag);
}

bool Player::IsBuildUpgrade(const GroupUpgrade* upgrade) {
    // The same five kinds that UpdateBuildUpgrades places in slots; a new kind must be added in
    // both. Null gives false, as each cast of it is null.
    return dynamic_cast<const MaskUpgrade*>(upgrade) || dynamic_cast<const OutfitUpgrade*>(upgrade) ||
           dynamic_cast<const SacrificeUpgrade*>(upgrade) || dynamic_cast<const SpellUpgrade*>(upgrade) ||
           dynamic_cast<const RuneUpgrade*>(upgrade);
}

void Player::RemoveBuildUpgrade(const GroupUpgrade* upgrade, const std::string& tag) {
    if (!upgrade || !data || !data->HasBuildUpgrade(upgrade, "")) return;
    data->RemoveBuildUpgrade(upgrade, tag);
    // Rebuilt from the entries that remain, rather than by emptying the one slot.
    UpdateBuildUpgrades(nullptr);
}

// Tells whether a level is counted in upgradesLevels instead of the record. It is true without a
// record, which is why the two callers below use data untested when it is false. Spells keep their
// recorded level under ClearBuild and go local only under ClearAll.
bool Player::UseLocalLevel(const ImprovableUpgrade* upgrade) {
    if (!data) return true;
    if (dynamic_cast<const SpellUpgrade*>(upgrade)) return RunMustClearAll();
    return RunMustClearBuild();
}

int Player::GetUpgradeLevel(const ImprovableUpgrade* upgrade) {
    if (!UseLocalLevel(upgrade)) return data->GetUpgradeLevel(upgrade);
    // An upgrade not seen since the last rebuild is entered here at level 0.
    return upgradesLevels[upgrade];
}

void Player::IncrementUpgradeLevel(const ImprovableUpgrade* upgrade) {
    if (!UseLocalLevel(upgrade)) {
        data->IncrementUpgradeLevel(upgrade);
        return;
    }
    int& level = upgradesLevels[upgrade];
    // Within the item's levels, as the record keeps them.
    const int last = upgrade ? std::max(0, upgrade->Count() - 1) : 0;
    // With a Count() of 3 the last level is 2, so repeated calls give 1, 2, 2; an upgrade that is
    // null or has no levels stays at 0.
    level = std::clamp(level + 1, 0, last);
}

// Must mirror the subscriptions made in ListenToData, since the destructor and a change of record
// rely on it to undo them.
void Player::StopListening(ProfileData& record) {
    record.onUpgradeUnlocked.Remove(this, &Player::OnUpgradeUnlockedInData);
    record.onUpgradeImproved.Remove(this, &Player::OnUpgradeImprovedInData);
    record.onBuildUpdated.Remove(this, &Player::OnBuildUpdated);
}

void Player::ListenToData() {
    // To be called once data has changed: the former record, if still alive, is let go before the
    // new one is followed.
    if (auto previous = listened_.lock(); previous && previous != data) StopListening(*previous);
    listened_.reset();
    if (!data) return;
    // When the record is the same as before, this keeps the handlers from being added twice.
    StopListening(*data);
    data->onUpgradeUnlocked.Add(this, &Player::OnUpgradeUnlockedInData);
    data->onUpgradeImproved.Add(this, &Player::OnUpgradeImprovedInData);
    data->onBuildUpdated.Add(this, &Player::OnBuildUpdated);
    listened_ = data;
}

void Player::OnUpgradeUnlockedInData(const GroupUpgrade* upgrade) {
    onUpgradeUnlocked.Invoke(this, upgrade);
    // Outside Play the unlock is only announced; the entity gets it at a later rebuild.
    if (GameManager::StateIs(GameState::Play)) UpdateUpgrades(nullptr);
}

void Player::OnUpgradeImprovedInData(const GroupUpgrade* upgrade, int level) { onUpgradeImproved.Invoke(this, upgrade, level); }

// Refreshes the slots alone; the upgrades already on the entity stay as they are until
// UpdateUpgrades runs.
void Player::OnBuildUpdated() { UpdateBuildUpgrades(nullptr); }

// ---------------------------------------------------------------------------
// entity

void Player::Spawn(SpawnPoint* spawnPoint) {
    // Without a point given, the player comes back at the one where its last entity was taken.
    SpawnPoint* point = spawnPoint ? spawnPoint : previousSpawnPoint.Get();
    // An entity the pool took back by itself is the pool's again: a fresh one is taken.
    if ((!entity || !entitySpawned || entityReturnedToPool_) && point && entityPrefab) {
        previousSpawnPoint = point;
        if (Entity* e = point->SpawnEntity(entityPrefab.Get(), currentVariant, true, -2, -1, -1, true)) {
            entity = e;
            entitySpawned = true;
            entityReturnedToPool_ = false;
            ListenToEntity(e);
        }
    }
    Entity* e = entity.Get();
    if (!e || !point) return;
    // An entity still held, perhaps hidden by Hide, is shown again and moved to the point instead
    // of being replaced.
    e->GetObject()->SetActive(true);
    if (NavPoint* waypoint = point->waypoint.Get()) {
        GameWorld* world = SpawnWorld();
        NavMover* mover = e->mover.Get();
        if (mover) {
            mover->SetMap(waypoint->map.Get());
            mover->SetCurrentWaypoint(waypoint);
        }
        e->currentWorld = world;
        if (mover) {
            mover->UpdatePositionInMap(true);
            // Air worlds turn free movement on, which MoveToPlayerSpawnPoint requires before it
            // glides the entity.
            mover->freeMovement = world && world->type == GameWorld::Type::Air;
        }
    }
    // Raised for a reused entity as well as for a fresh one.
    onEntitySpawned.Invoke(this);
}

GameWorld* Player::SpawnWorld() {
    // In the middle of a passage the entity lands in the world it is going to
    // (back in the one it came from on the way back), not the one still current.
    PortalsManager* portals = PortalsManager::HasInstance() ? PortalsManager::Instance() : nullptr;
    RunManager* runs = RunManager::HasInstance() ? RunManager::Instance() : nullptr;
    // A portal whose end has no world falls through to the current world. On the way back the
    // source counts as the end.
    if (portals && portals->goingThroughPortal && runs)
        if (Portal* portal = runs->currentPortal.Get())
            if (GameWorld* world = (portal->reverse ? portal->source : portal->destination).Get()) return world;
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    return game ? game->currentWorld.Get() : nullptr;
}

void Player::Despawn() {
    if (Entity* e = entity.Get()) {
        // Done before the entity is returned, so a despawn event raised by the return does not
        // reach OnEntityDespawn, which would mark it as taken back by the pool.
        StopListeningToEntity(e);
        Recycler::Despawn(e->GetObject());
    }
    // Cleared even when no entity is held, so the next Spawn takes a fresh one.
    entitySpawned = false;
    entityReturnedToPool_ = false;
    entity = nullptr;
}

void Player::ListenToEntity(Entity* e) {
    // The previous entity is let go first, so the player reacts to one entity at a time. The new
    // one must not be null.
    StopListeningToEntity(listenedEntity_.Get());
    listenedEntity_ = e;
    e->onDespawnEvent.Add(this, &Player::OnEntityDespawn);
    e->onDeathEvent.Add(this, &Player::OnEntityDeath);
    e->onKillEvent.Add(this, &Player::OnEntityKill);
    e->onHurtEvent.Add(this, &Player::OnEntityHurt);
    e->onGetsAttackedEvent.Add(this, &Player::OnEntityGetsAttacked);
    e->onBeforeDamageEvent.Add(this, &Player::OnEntityBeforeDamage);
    // The health manager is used when there is one, the gauge of that property otherwise. The
    // choice is remembered, so the removal later hits the same gauge even if the entity's health
    // has changed.
    GaugeManager* health = e->health ? static_cast<GaugeManager*>(e->health.Get()) : e->GetGauge(HealthManager::Property::health);
    listenedHealth_ = health;
    if (health) health->onUpdate.Add(this, &Player::OnHealthUpdate);
}

void Player::StopListeningToEntity(Entity* e) {
    // Comes before the null test, so the gauge is let go even when the entity itself is already
    // gone.
    if (GaugeManager* health = listenedHealth_.Get()) health->onUpdate.Remove(this, &Player::OnHealthUpdate);
    listenedHealth_ = nullptr;
    if (!e) return;
    e->onDespawnEvent.Remove(this, &Player::OnEntityDespawn);
    e->onDeathEvent.Remove(this, &Player::OnEntityDeath);
    e->onKillEvent.Remove(this, &Player::OnEntityKill);
    e->onHurtEvent.Remove(this, &Player::OnEntityHurt);
    e->onGetsAttackedEvent.Remove(this, &Player::OnEntityGetsAttacked);
    e->onBeforeDamageEvent.Remove(this, &Player::OnEntityBeforeDamage);
    // Despawn passes the current entity, which need not be the one listened to; another one stays
    // remembered.
    if (listenedEntity_.Get() == e) listenedEntity_ = nullptr;
}

void Player::Hide(bool hide) {
    if (Entity* e = entity.Get()) e->GetObject()->SetActive(!hide);
}

bool Player::IsAtPlayerSpawnPoint() const {
    Entity* e = entity.Get();
    NavPoint* waypoint = CurrentPlayerWaypoint();
    if (!e || !waypoint) return false;
    // The same 0.5 limit as in MoveToPlayerSpawnPoint: an entity standing closer than that counts
    // as arrived.
    return glm::distance(e->GetTransform().Position(), waypoint->Position(0)) < 0.5f;
}

void Player::MoveToPlayerSpawnPoint(std::function<void()> callback) {
    Entity* e = entity.Get();
    if (!e) return;
    // One move at a time: a new one takes over from where the entity stands.
    StopRoutine(moveRoutine_);
    // Takes the place of the callback of a move just cut short, which is then not called.
    movePlayerCallback = std::move(callback);
    NavPoint* waypoint = CurrentPlayerWaypoint();
    NavMover* mover = e->mover.Get();
    const engine::Vector3 start = e->GetTransform().Position();
    // No waypoint gives 0, which leads straight to the callback at the end.
    const float distance = waypoint ? glm::distance(start, waypoint->Position(0)) : 0;
    // Entities without free movement, or already close enough, are not moved; the callback runs at
    // once.
    if (waypoint && mover && mover->freeMovement && distance > 0.5f) {
        const float speed = playerMovementSpeed > 0 ? playerMovementSpeed : 1;
        // The duration is capped at 4 s: a distance of 10 at speed 2 would take 5 s, so it is
        // covered faster. A speed of 0 or less counts as 1, which keeps the division valid.
        moveRoutine_ = StartRoutine(MoveRoutine(start, waypoint->Position(0), std::min(distance / speed, 4.0f)));
        return;
    }
    if (movePlayerCallback) movePlayerCallback();
}

engine::Routine Player::MoveRoutine(engine::Vector3 start, engine::Vector3 end, float duration) {
    float elapsed = 0;
    for (;;) {
        elapsed += engine::Time::DeltaTime();
        Entity* e = entity.Get();
        // An entity let go on the way ends the move without the callback.
        if (!e) co_return;
        const float t = duration > 0 ? std::min(elapsed / duration, 1.0f) : 1.0f;
        e->GetTransform().SetPosition(engine::Lerp(start, end, playerMovementCurve.Evaluate(t)));
        // Tested after the position is set, so the last step is taken at exactly t = 1. With a
        // duration of 1 s and a frame of 0.4 s the steps are 0.4, 0.8 and 1, the last cut down
        // from 1.2.
        if (elapsed >= duration) break;
        co_await engine::EndOfFrame{};
    }
    if (movePlayerCallback) movePlayerCallback();
}

void Player::ClearFloatingHealtBar() {
    if (FloatingHealthBar* bar = floatingHealthBar.Get()) bar->UnlinkPlayer();
}

// ---------------------------------------------------------------------------
// entity handlers

void Player::OnEntityDeath(Entity*) {
    // Raised before the gauges are refilled, so listeners still find them as the death left them.
    // With several active players nothing is refilled here.
    onPlayerDies.Invoke(this);
    if (ActivePlayersCount() == 1)
        if (Entity* e = entity.Get()) e->ResetGauges();
}

void Player::OnEntityKill(Entity* killer, Entity* victim) {
    if (ControllerManager::HasInstance())
        if (ControllerManager* controllers = ControllerManager::Instance()) {
            const bool small = killer && killer->baseScore < 10;
            controllers->SetRumble(this, 0, 0, 0, 0, small ? HapticType::LightImpact : HapticType::MediumImpact);
        }
    onPlayerKills.Invoke(this, victim);
}

void Player::OnEntityGetsAttacked(Entity* attacker) {
    // Counts attacks, not damage: the hurt event has its own handler and does not change this
    // number.
    hitsCount += 1;
    onPlayerGetsAttacked.Invoke(this, attacker);
}

void Player::OnEntityHurt(Entity* e, float amount) { onPlayerIsHurt.Invoke(this, e, amount); }

void Player::OnEntityBeforeDamage(Entity*, Impact* impact, std::vector<Damage>& damages) {
    onPlayerGetsDamages.Invoke(this, impact, damages);
}

void Player::OnEntityDespawn(Entity* e) {
    // Only Despawn lets the entity go: the reference stays for listeners until
    // then, and the next Spawn takes a fresh one rather than wake a pooled copy.
    if (e && entity.Get() == e) entityReturnedToPool_ = true;
    onEntityDespawned.Invoke(this);
}

void Player::OnHealthUpdate(GaugeManager* gauge, float previous) {
    if (!gauge) return;
    // Asked directly rather than through GetCurrentRun, so a gauge update cannot install the
    // record's last run.
    GameRun* run = RunManager::CurrentRun();
    // Health cannot drop in the menu, without a run, or in a cutscene whose run does not allow it.
    const bool hurtForbidden = GameManager::StateIs(GameState::Menu) || !run ||
                               (GameManager::StateIs(GameState::Cutscene) && !run->allowHurtInCutscenes);
    // A drop from 50 to 40 in the menu is put back to 50. This comes before the other corrections,
    // which work on the restored amount.
    if (gauge->amount < previous && hurtForbidden) gauge->ForceAmount(previous);
    if (gauge->amount > previous && GameManager::StateIs(GameState::Play) && CutsceneManager::HasInstance())
        if (CutsceneManager* cutscenes = CutsceneManager::Instance()) {
            PlayerManager* roster = PlayerManager::HasInstance() ? PlayerManager::Instance() : nullptr;
            engine::Color flash = roster ? roster->positiveFeedbackColor : engine::Color::White();
            cutscenes->FadeToHollowedColor("", CutsceneManager::Screen::GUI, false, flash, 0);
            // Aims at the same colour with alpha 0, so that the flash just shown fades away.
            cutscenes->FadeToHollowedColor("", CutsceneManager::Screen::GUI, false, {flash.r, flash.g, flash.b, 0}, 2);
        }
    // Only an attack brings the player to 0.
    Entity* e = entity.Get();
    // A drain or other loss without an attack stops at 0.01, short of the 0 tested here; a missing
    // entity counts as not attacked.
    if (gauge->amount == 0 && !(e && e->IsAttacked())) gauge->ForceAmount(0.01f);
    // After the floor above, so an invulnerable player ends at the full amount whatever happened.
    if (invulnerable) gauge->ForceAmount(gauge->Max());
    // Last, so the life and its event carry the corrected amount and not the one the gauge first
    // reported.
    SetLife(gauge->amount);
}

// ---------------------------------------------------------------------------
// chain manager handlers

void Player::OnChainStart(Entity* sender, Entity*) {
    // The manager reports the chains of other entities too, so the sender is compared. The null
    // test keeps a missing sender from matching a player without an entity.
    if (sender && sender == entity.Get()) onPlayerChainStart.Invoke(this);
}

void Player::OnChainEnd(Entity* sender, int count) {
    if (!sender || sender != entity.Get()) return;
    // A chain of 5 counts and one of 4 does not, but the event below goes out for both.
    if (count > 4) chainCount += 1;
    onPlayerChainEnd.Invoke(this, count);
}

void Player::OnEntityChained(Entity* sender, Entity* victim, int count) {
    // Filtered by the sender, the one who chains; being the victim of a chain raises nothing here.
    if (sender && sender == entity.Get()) onPlayerChainAdd.Invoke(this, victim, count);
}

void Player::OnEntityUnchained(Entity* sender, Entity* victim, int count) {
    if (sender && sender == entity.Get()) onPlayerChainRemove.Invoke(this, victim, count);
}

}  // namespace morvex
