/*
 * Keeps the game's players in lists by standing (connected, active, ready, alive), lets the camera
 * follow them, spawns them into a world, and loads and saves the profile record. OnWake settles
 * the roster and its main player; OnEnable then hands out inputs, subscribes to the players, sets
 * the single-player lists and loads the profile. Controller actions reach LobbyRoutine, which
 * edits connectedPlayers and readyPlayers; UpdateActivePlayers has to follow a change of
 * connectedPlayers. Player events keep alivePlayers current, and deaths, despawns and attacks are
 * passed on as the manager's own events. A player's index in `players` also serves as input id
 * and, plus one, as variant, so the order of that list matters.
 */
#include "game/player/PlayerManager.h"

#include <algorithm>
#include <span>

#include "engine/anim/Animator.h"
#include "engine/content/Resources.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "engine/input/ControllerInput.h"
#include "engine/input/InputPlayer.h"
#include "game/actors/Entity.h"
#include "game/ai/NavMover.h"
#include "game/base/Recycler.h"
#include "game/core/GameManager.h"
#include "game/core/Preferences.h"
#include "game/core/ProfileData.h"
#include "game/core/ProfileEnvironment.h"
#include "game/input/ControllerManager.h"
#include "game/player/Character.h"
#include "game/player/Player.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraSources.h"
#include "game/presentation/LevelCamera.h"
#include "game/progression/BuildUpgrades.h"
#include "game/progression/GroupUpgrade.h"
#include "game/progression/UpgradesList.h"
#include "game/runs/GameWorld.h"
#include "game/runs/LevelManager.h"
#include "game/runs/SpawnManager.h"
#include "game/runs/SpawnPoint.h"
#include "game/ui/Feedback.h"

namespace morvex {

using engine::Log;

namespace {
// One player as the camera follows it, read afresh at every call.
class RosterCameraPlayer : public CameraPlayer {
public:
    explicit RosterCameraPlayer(Player* p) : player(p) {}
    engine::Ref<Player> player;

    // Null when the player is gone or has no entity; the overrides below go through here, so a
    // respawned entity is picked up without rebuilding the list.
    Entity* Current() const { return player ? player->entity.Get() : nullptr; }
    bool HasEntity() const override { return Current() != nullptr; }
    bool FreeMovement() const override {
        Entity* e = Current();
        NavMover* mover = e ? e->mover.Get() : nullptr;
        return mover && mover->freeMovement;
    }
    // Without an entity this gives the world origin, so callers should ask HasEntity first, or the
    // camera would be drawn towards 0,0,0.
    engine::Vector3 CenterPoint() const override {
        Entity* e = Current();
        if (!e) return {0, 0, 0};
        engine::Object* center = e->CenterPoint();
        return center ? center->GetTransform().Position() : e->GetTransform().Position();
    }
    float UnscaledSpeed() const override {
        Entity* e = Current();
        NavMover* mover = e ? e->mover.Get() : nullptr;
        return mover ? mover->currentSpeed : 0;
    }
};

// Made once per player, so the camera's per-frame questions allocate nothing.
std::vector<std::shared_ptr<RosterCameraPlayer>> cameraPlayers;
// The list has namespace scope and outlives a manager, so it is registered for clearing here as
// well as being cleared in OnDestroy.
engine::StaticReset resetCameraPlayers{"PlayerManager camera players", [] { cameraPlayers.clear(); }};

// Matches by pointer against the list InstallCameraHooks built; a player added to the roster after
// that gets null here until the hooks are installed again.
std::shared_ptr<CameraPlayer> CameraPlayerOf(const Player* player) {
    if (!player) return nullptr;
    for (const auto& c : cameraPlayers)
        if (c->player.Get() == player) return c;
    return nullptr;
}

// A null player is never contained, even when the list holds a ref whose player is gone.
bool Contains(const std::vector<engine::Ref<Player>>& list, const Player* player) {
    return player && std::any_of(list.begin(), list.end(), [player](const engine::Ref<Player>& p) { return p.Get() == player; });
}

// Has no null guard, unlike Contains: a null player would remove the entries whose Get() gives
// null. Erasing a player who isn't listed changes nothing.
void Erase(std::vector<engine::Ref<Player>>& list, const Player* player) {
    std::erase_if(list, [player](const engine::Ref<Player>& p) { return p.Get() == player; });
}

ControllerManager* Controllers() { return ControllerManager::HasInstance() ? ControllerManager::Instance() : nullptr; }

// The actions that never join a player: directions and sticks.
bool IsMoveAction(const std::string& action) {
    static const char* const kMoves[] = {"Left", "Right", "Down", "Up", "FlyHorizontal", "AimVertical", "FlyVertical", "AimHorizontal"};
    return std::any_of(std::begin(kMoves), std::end(kMoves), [&action](const char* m) { return action == m; });
}
}  // namespace

void PlayerManager::Describe(engine::TypeBuilder<PlayerManager>& t) {
    // The outfit and the default upgrades are authored as ids; ResolveContentItems turns them into
    // items when a profile is loaded.
    t.Field("mainPlayer", &PlayerManager::mainPlayer);
    t.Field("players", &PlayerManager::players);
    t.Field("positiveFeedbackColor", &PlayerManager::positiveFeedbackColor);
    t.Field("negativeFeedbackColor", &PlayerManager::negativeFeedbackColor);
    t.Field("feedbackPrefab", &PlayerManager::feedbackPrefab);
    t.Field("character", &PlayerManager::character);
    t.Field("assistUpgradeId", &PlayerManager::assistUpgradeId);
    t.Field("baseOutfit", &PlayerManager::baseOutfitId);
    t.Field("defaultUpgrades", &PlayerManager::defaultUpgradeIds);
    t.Field("lifeIcon", &PlayerManager::lifeIcon);
    t.Field("levels", &PlayerManager::levels);
    t.Field("backActionName", &PlayerManager::backActionName);
    t.Field("readyActionName", &PlayerManager::readyActionName);
}

void PlayerManager::OnWake() {
    Singleton<PlayerManager>::OnWake();
    // The main player is settled before anything else, because the roster, the character and the
    // game manager below are all given it.
    if (!mainPlayer && !players.empty()) mainPlayer = players.front();
    if (!mainPlayer) {
        // The profile always has a holder, even in a scene that authors no players.
        engine::Object* holder = GetWorld()->CreateObject("Player", GetObject()->GetScene());
        holder->SetParent(GetObject());
        mainPlayer = holder->AddComponent<Player>();
    }
    // From here on `players` has at least one entry, which GetPlayerWithEntity relies on for its
    // fallback.
    if (players.empty()) players.push_back(mainPlayer);
    if (character) mainPlayer->character = character;
    if (GameManager::HasInstance())
        if (GameManager* game = GameManager::Instance()) game->AddPlayer(mainPlayer.Get());
    // States that are already present win; the shared table is only loaded to fill an empty list.
    if (bodyStates.empty())
        if (auto table = engine::Resources::Load<BodyStates>(BodyStates::filename)) bodyStates = table->states;
    // Comes last because it makes one camera view per entry of `players` as the list stands now.
    InstallCameraHooks();
}

void PlayerManager::OnDestroy() {
    // Only the registered instance takes the hooks down, so destroying a second manager doesn't
    // cut the camera off from the live one. The test comes before the base class's OnDestroy,
    // while the registration can still be compared.
    if (Singleton<PlayerManager>::HasInstance() && Singleton<PlayerManager>::Instance() == this) {
        CameraSources::playerRosterExists = nullptr;
        CameraSources::mainPlayer = nullptr;
        CameraSources::firstActivePlayer = nullptr;
        CameraSources::activePlayersCount = nullptr;
        CameraSources::connectedPlayersCount = nullptr;
        CameraSources::alivePlayerPositions = nullptr;
        cameraPlayers.clear();
    }
    Singleton<PlayerManager>::OnDestroy();
}

void PlayerManager::InstallCameraHooks() {
    cameraPlayers.clear();
    for (const engine::Ref<Player>& p : players)
        if (Player* player = p.Get()) cameraPlayers.push_back(std::make_shared<RosterCameraPlayer>(player));
    // The hooks capture a Ref rather than `this`, and each tests it, so a hook called after the
    // manager is gone answers null, zero or false instead of reading a dead object.
    engine::Ref<PlayerManager> self(this);
    CameraSources::playerRosterExists = [self] { return static_cast<bool>(self); };
    CameraSources::mainPlayer = [self]() -> std::shared_ptr<CameraPlayer> {
        return self ? CameraPlayerOf(self->mainPlayer.Get()) : nullptr;
    };
    CameraSources::firstActivePlayer = [self]() -> std::shared_ptr<CameraPlayer> {
        if (!self || self->activePlayers.empty()) return nullptr;
        return CameraPlayerOf(self->activePlayers.front().Get());
    };
    CameraSources::activePlayersCount = [self] { return self ? static_cast<int>(self->activePlayers.size()) : 0; };
    CameraSources::connectedPlayersCount = [self] { return self ? self->ConnectedPlayersCount() : 0; };
    CameraSources::alivePlayerPositions = [self](std::vector<engine::Vector3>& out) {
        // Cleared before the test of self, so a caller reusing its vector doesn't keep positions
        // from an earlier call.
        out.clear();
        if (!self) return;
        for (const engine::Ref<Player>& p : self->alivePlayers)
            if (auto c = CameraPlayerOf(p.Get()); c && c->HasEntity()) out.push_back(c->CenterPoint());
    };
}

// ---------------------------------------------------------------------------
// roster

bool PlayerManager::IsPlayerConnected(const Player* player) {
    // Asks the input itself whether it is playing. The overload taking an index looks in
    // connectedPlayers instead, so the two can disagree about the same player.
    return player && player->inputPlayer && player->inputPlayer->isPlaying;
}

// Counts from 1 in the order of activePlayers, so the third active player gives 3; 0 means null or
// not active.
int PlayerManager::GetPlayerNumber(const Player* player) const {
    for (size_t i = 0; i < activePlayers.size(); ++i)
        if (player && activePlayers[i].Get() == player) return static_cast<int>(i) + 1;
    return 0;
}

bool PlayerManager::IsInConnectedList(const Player* player) const { return Contains(connectedPlayers, player); }
bool PlayerManager::IsPlayerReady(const Player* player) const { return Contains(readyPlayers, player); }

bool PlayerManager::IsPlayerConnected(int index) const {
    // The index counts in `players`, not in connectedPlayers: with only players 0 and 2 connected,
    // index 1 is false and index 2 is true.
    return index >= 0 && index < static_cast<int>(players.size()) && IsInConnectedList(players[static_cast<size_t>(index)].Get());
}

bool PlayerManager::IsPlayerReady(int index) const {
    return index >= 0 && index < static_cast<int>(players.size()) && IsPlayerReady(players[static_cast<size_t>(index)].Get());
}

Player* PlayerManager::GetConnectedPlayer(int index) const {
    return IsPlayerConnected(index) ? players[static_cast<size_t>(index)].Get() : nullptr;
}

// Falls back to the first roster player when no one has the entity, and for a null entity too. Use
// FindPlayerWithEntity where "nobody" must be told apart, since that one returns null.
Player* PlayerManager::GetPlayerWithEntity(const Entity* entity) const {
    for (const engine::Ref<Player>& p : players)
        if (Player* player = p.Get(); player && entity && player->entity.Get() == entity) return player;
    return players.empty() ? nullptr : players.front().Get();
}

Player* PlayerManager::FindPlayerWithEntity(const Entity* entity) {
    if (!entity || !HasInstance()) return nullptr;
    PlayerManager* roster = Instance();
    if (!roster) return nullptr;
    for (const engine::Ref<Player>& p : roster->players)
        if (Player* player = p.Get(); player && player->entity.Get() == entity) return player;
    return nullptr;
}

// The first state with this damage type wins. The pointer leads into bodyStates, so it must not be
// kept across a change of that vector.
const Body::State* PlayerManager::GetState(std::string_view damageType) const {
    for (const Body::State& state : bodyStates)
        if (state.damageType == damageType) return &state;
    return nullptr;
}

void PlayerManager::AssignControlsToPlayers() {
    engine::input::ControllerInput* service = engine::input::ControllerInput::Current();
    ControllerManager* controllers = Controllers();
    // The main player's input comes from the controller manager when there is one, else from input
    // 0.
    if (Player* main = mainPlayer.Get())
        main->inputPlayer = controllers ? controllers->MainPlayerInput() : (service ? service->GetPlayer(0) : nullptr);
    // The others take the input with their own roster index: players[2] gets input 2.
    // OnControllerAction goes the opposite way, from input id to roster index, so the two must
    // stay in step. Without an input service they get null.
    for (size_t k = 1; k < players.size(); ++k)
        if (Player* player = players[k].Get()) player->inputPlayer = service ? service->GetPlayer(static_cast<int>(k)) : nullptr;
}

void PlayerManager::ListenToPlayers() {
    // Dropping old subscriptions first keeps a repeated call from handling each event twice.
    StopListeningToPlayers();
    for (const engine::Ref<Player>& p : players) {
        Player* player = p.Get();
        if (!player) continue;
        player->onEntitySpawned.Add(this, &PlayerManager::OnEntitySpawned);
        player->onEntityDespawned.Add(this, &PlayerManager::OnEntityDespawned);
        player->onPlayerDies.Add(this, &PlayerManager::OnPlayerDied);
        player->onPlayerGetsAttacked.Add(this, &PlayerManager::OnPlayerAttacked);
    }
    ControllerManager::onPlayerInput.Add(this, &PlayerManager::OnControllerAction);
}

void PlayerManager::StopListeningToPlayers() {
    // Walks `players` as it is now, so a player taken out of the list after ListenToPlayers would
    // stay subscribed; stop listening before changing the list.
    for (const engine::Ref<Player>& p : players) {
        Player* player = p.Get();
        if (!player) continue;
        player->onEntitySpawned.Remove(this, &PlayerManager::OnEntitySpawned);
        player->onEntityDespawned.Remove(this, &PlayerManager::OnEntityDespawned);
        player->onPlayerDies.Remove(this, &PlayerManager::OnPlayerDied);
        player->onPlayerGetsAttacked.Remove(this, &PlayerManager::OnPlayerAttacked);
    }
    ControllerManager::onPlayerInput.Remove(this, &PlayerManager::OnControllerAction);
}

void PlayerManager::OnEntitySpawned(Player* player) {
    // Only connected players count as alive, and a respawn without a despawn in between doesn't
    // list the player twice.
    if (IsInConnectedList(player) && !Contains(alivePlayers, player)) alivePlayers.emplace_back(player);
}

void PlayerManager::OnEntityDespawned(Player* player) {
    // Usually harmless after OnPlayerDied, which has already taken a dead player off the list; the
    // event is still raised.
    Erase(alivePlayers, player);
    onPlayerDespawned.Invoke(player);
}

void PlayerManager::OnPlayerDied(Player* player) {
    Erase(alivePlayers, player);
    onPlayerDies.Invoke(player);
}

void PlayerManager::OnPlayerAttacked(Player* player, Entity* attacker) { onPlayerGetsAttacked.Invoke(player, attacker); }

void PlayerManager::OnControllerAction(engine::input::InputPlayer* inputPlayer, const std::string& action) {
    if (!isListeningToConnectingPlayers || !inputPlayer) return;
    const int index = inputPlayer->id();
    if (index < 0 || index >= static_cast<int>(players.size())) return;  // beyond the roster
    // The player is handed over as a Ref because the routine goes on only at the end of the frame,
    // when the player may be gone.
    StartRoutine(LobbyRoutine(players[static_cast<size_t>(index)], action));
}

engine::Routine PlayerManager::LobbyRoutine(engine::Ref<Player> target, std::string action) {
    co_await engine::EndOfFrame{};
    Player* player = target.Get();
    // Tested again after the wait: an earlier action in the same frame may have closed the lobby.
    if (!isListeningToConnectingPlayers || !player) co_return;
    const bool connected = IsInConnectedList(player);
    // Back undoes one step at a time: the first press takes away ready, the next one disconnects.
    // The player stays connected after the first.
    if (action == backActionName) {
        if (IsPlayerReady(player)) {
            Erase(readyPlayers, player);
        } else if (connected) {
            Erase(connectedPlayers, player);
            UpdateActivePlayers();
        }
    } else if (action == readyActionName && connected && !IsPlayerReady(player)) {
        // Being ready requires being connected. The ready action from someone not connected falls
        // through to the next branch and joins them, so it takes a second press to become ready.
        readyPlayers.emplace_back(player);
    } else if (!connected && ConnectedPlayersCount() < maxPlayers && !IsMoveAction(action)) {
        // Joining needs a free place: with maxPlayers 4 and four connected, another player's press
        // changes nothing. Directions and sticks are left out, so a nudged stick doesn't join
        // anyone.
        Connect(player);
    }
    // Raised after the lists have changed, so listeners see the result, and also for actions that
    // changed nothing.
    onPlayerInput.Invoke(player, action);
}

void PlayerManager::Connect(Player* player) {
    // No check for duplicates here; LobbyRoutine has already made sure that the player isn't
    // connected.
    connectedPlayers.emplace_back(player);
    UpdateActivePlayers();
}

void PlayerManager::EnterMultiplayerMode(int capacity, bool addAllPlayers) {
    maxPlayers = capacity;
    connectedPlayers.clear();
    // Switched before the loop below, which reads joystick counts from the players' inputs.
    if (ControllerManager* controllers = Controllers()) controllers->EnterMultiplayerControls(capacity);
    if (addAllPlayers)
        for (int i = 0; i < capacity && i < static_cast<int>(players.size()); ++i) {
            Player* player = players[static_cast<size_t>(i)].Get();
            // The first two roster players are taken without a joystick, the others only with one.
            // With capacity 4 and a joystick only on player 3, the list becomes 0, 1 and 3.
            if (player && (i < 2 || (player->inputPlayer && player->inputPlayer->JoystickCount() > 0))) connectedPlayers.emplace_back(player);
        }
    UpdateActivePlayers();
}

void PlayerManager::LeaveMultiplayerMode() {
    // Done first, while activePlayers still lists the players of the session that is ending.
    for (const engine::Ref<Player>& p : activePlayers)
        if (Player* player = p.Get()) player->ClearFloatingHealtBar();
    maxPlayers = 1;
    StopListeningToConnectingPlayers();
    connectedPlayers.clear();
    // Leaves the main player connected alone. OnEnable calls this method too, which is how the
    // lists get their starting state.
    if (mainPlayer) connectedPlayers.push_back(mainPlayer);
    UpdateActivePlayers();
    readyPlayers.clear();
    if (ControllerManager* controllers = Controllers()) controllers->LeaveMultiplayerControls();
}

// ---------------------------------------------------------------------------
// spawning

void PlayerManager::UpdatePlayerSpawnPoints(GameWorld* world) {
    // Emptied before the level is looked up, so a world without a manager leaves no points of the
    // previous world behind.
    playerSpawnPoints.clear();
    LevelManager* level = world ? world->manager.Get() : nullptr;
    if (!level) return;
    for (const engine::Ref<SpawnPoint>& p : level->spawnPoints)
        if (SpawnPoint* point = p.Get(); point && point->CompareTag("PlayerSpawnPoint")) playerSpawnPoints.push_back(p);
}

void PlayerManager::SpawnAllPlayersInWorld(GameWorld* world) {
    if (!world) return;
    UpdatePlayerSpawnPoints(world);
    // The shuffle gives players random points, while pairing by index below keeps two players from
    // sharing one list entry.
    engine::Random::Global().Shuffle(std::span<engine::Ref<SpawnPoint>>(playerSpawnPoints));
    // Players beyond the number of points aren't spawned: three points and four active players
    // give n = 3, and the last active player is skipped.
    const size_t n = std::min(playerSpawnPoints.size(), activePlayers.size());
    // A copy: spawning may change the roster's lists.
    const std::vector<engine::Ref<Player>> active = activePlayers;
    for (size_t i = 0; i < n; ++i) {
        Player* player = active[i].Get();
        if (!player) continue;
        // Read before Spawn gives the player an entity; it decides at the end whether
        // onPlayerSpawned is raised, so a player who already had one doesn't raise it.
        const bool hadEntity = static_cast<bool>(player->entity);
        player->Spawn(playerSpawnPoints[i].Get());
        Entity* e = player->entity.Get();
        if (!e) continue;
        // The variant follows the place in `players`, not the place among the active: players[2]
        // gets variant value 3 even if active second. When only one is spawned, that player gets
        // Normal whatever the index.
        int index = 0;
        for (size_t k = 0; k < players.size(); ++k)
            if (players[k].Get() == player) index = static_cast<int>(k);
        player->SetCurrentVariant(n == 1 ? EntityVariant::Variant::Normal : static_cast<EntityVariant::Variant>(index + 1));
        player->Reset();
        // With several players the entity is also spawned and listed with the spawn manager here.
        // The search keeps an entity that is already listed from being added twice, but onSpawn is
        // raised either way.
        if (n != 1) {
            e->Spawn();
            if (SpawnManager* spawns = SpawnManager::HasInstance() ? SpawnManager::Instance() : nullptr) {
                auto& spawned = spawns->spawnedEntities;
                if (std::none_of(spawned.begin(), spawned.end(), [e](const engine::Ref<Entity>& s) { return s.Get() == e; }))
                    spawned.emplace_back(e);
                spawns->onSpawn.Invoke(e);
            }
        }
        if (!hadEntity) onPlayerSpawned.Invoke(player);
    }
}

void PlayerManager::DespawnAllPlayer() {
    // A copy, because despawning raises events whose handlers may change activePlayers during the
    // loop.
    const std::vector<engine::Ref<Player>> active = activePlayers;
    for (const engine::Ref<Player>& p : active)
        if (Player* player = p.Get()) player->Despawn();
}

void PlayerManager::HideAllPlayer(bool hide) {
    for (const engine::Ref<Player>& p : activePlayers)
        if (Player* player = p.Get()) player->Hide(hide);
}

void PlayerManager::MovePlayersToSpawnPoint() {
    // With no active player, or with several, nobody is moved.
    if (activePlayers.size() != 1) return;
    for (const engine::Ref<Player>& p : players)
        if (Player* player = p.Get()) player->MoveToPlayerSpawnPoint();
}

void PlayerManager::KeepPlayersInBounds() {
    // Only a game camera has bounds to keep the players in.
    if (!CameraManager::HasInstance()) return;
    CameraManager* cameras = CameraManager::Instance();
    LevelCamera* rig = cameras ? cameras->gameCamera.Get() : nullptr;
    if (!rig) return;
    // Covers the whole roster, not just the active players; those without an entity are skipped.
    for (const engine::Ref<Player>& p : players)
        if (Player* player = p.Get())
            if (Entity* e = player->entity.Get()) rig->ClampEntity(e->GetObject());
}

void PlayerManager::OnFrame() { KeepPlayersInBounds(); }

// ---------------------------------------------------------------------------
// profile

void PlayerManager::OnEnable() {
    // Inputs and subscriptions come first and the lists next, so that onLoadEvent, raised at the
    // end of the load, finds the roster ready. Passing true counts a new session at each enabling.
    AssignControlsToPlayers();
    ListenToPlayers();
    LeaveMultiplayerMode();
    CheckProfiles(true);
}

void PlayerManager::OnDisable() { StopListeningToPlayers(); }

void PlayerManager::OnApplicationQuit() {
    // During a reset neither the save nor the unmount happens. Otherwise the profile is saved
    // before the unmount, since saving needs the file.
    if (Preferences::isResetting) return;
    SaveProfile();
    SaveSystem::Unmount();
}

void PlayerManager::CheckProfiles(bool newSession) {
    // The stored list first: a new profile only when this save user has none,
    // never one more empty profile at every start.
    SaveSystem::LoadProfiles(false);
    LoadProfile(SaveSystem::profile().id, newSession);
}

namespace {
// A record this build makes is of this build: unstamped, the next start would
// take it for an old build's and set the player's progress aside.
std::shared_ptr<ProfileData> FreshRecord() {
    auto fresh = std::make_shared<ProfileData>();
    fresh->CheckIntegrity();
    fresh->buildNumber = ProfileEnvironment::buildNumber;
    return fresh;
}
}  // namespace

// Has three outcomes: no stored record gives a fresh one, a readable record is returned after its
// integrity check, and an unreadable one gives null. LoadProfile takes null as the sign to set the
// file aside, so the first and last cases must stay distinct.
std::shared_ptr<ProfileData> PlayerManager::LoadProfileData() {
    engine::SaveFile& file = SaveSystem::file();
    if (!file.HasKey("Data")) return FreshRecord();
    auto json = file.LoadRecord("Data");
    // Stands as the reason when LoadRecord gives nothing, because FromJson is then not called to
    // supply its own.
    std::string why = "it is not a record";
    std::shared_ptr<ProfileData> data = json ? ProfileData::FromJson(*json, &why) : nullptr;
    if (!data) {
        Log::Error("LoadProfileData: the profile record of " + SaveSystem::profile().filename + " cannot be read (" + why +
                   ")");
        return nullptr;
    }
    data->CheckIntegrity();
    return data;
}

void PlayerManager::LoadProfile(int id, bool newSession, Player* player) {
    if (!player) player = mainPlayer.Get();
    if (!player) {
        Log::Error("LoadProfile: no player to load profile " + std::to_string(id) + " into");
        return;
    }
    Log::Info("--- SAVE IS LOADING ---");
    Log::Info("id : " + std::to_string(id));
    // The record the player holds belongs to this slot only when it was loaded for it.
    const bool heldIsThisSlots = player->data && player->id == id;
    player->id = id;

    // The id isn't used for reading: the record comes from the file SaveSystem has current, so
    // that must already be the file of this slot.
    std::shared_ptr<ProfileData> record = LoadProfileData();
    if (!record) {
        // Set the unreadable file aside whole, so no save can write over it.
        SaveSystem::file().KeepAside("corrupt");
        Log::Error("LoadProfile: the unreadable profile was kept aside; starting with a fresh profile");
        player->data = FreshRecord();
    } else if (record->buildNumber < ProfileEnvironment::minBuildNumber) {
        Log::Error(" Save data was too recent (THIS SHOULD NOT HAPPEN WITH NEW SAVE SYSTEM)");
        // A record from a build below minBuildNumber isn't used: with a minimum of 100, one
        // stamped 90 is set aside. What the player holds is kept only if it belongs to this slot;
        // a player holding slot 2's record while loading slot 3 gets a fresh one.
        SaveSystem::file().KeepAside("old");
        if (!heldIsThisSlots) {
            // Another slot's record would be saved over this slot: start afresh instead.
            if (!player->data) Log::Info("  => No existing Save, sorry but clearing...");
            player->data = FreshRecord();
        }
    } else {
        player->data = std::move(record);
    }

    // Every branch above leaves the player with a record, so data can be used without a test from
    // here on.
    if (newSession) player->data->sessions += 1;
    player->data->OnLoadFromFile();
    player->ListenToData();
    // Runs before UpdateUpgrades, so that the items it unlocks and places are in the record when
    // the player's upgrades are refreshed. The load event comes last, when both are done.
    CheckDefaultUpgrades(player);
    player->UpdateUpgrades(nullptr);
    onLoadEvent.Invoke(player);
}

void PlayerManager::SaveProfile() {
    Player* main = mainPlayer.Get();
    Log::Info("SaveProfile");
    Log::Info(std::to_string(main ? main->id : 0));
    // Id 0 stands for a player whose profile isn't to be written.
    if (!main || main->id == 0) {
        Log::Info("Player id == 0. No saving.");
        return;
    }
    if (!main->data) {
        Log::Warning("SaveProfile: the main player has no profile record; nothing saved");
        return;
    }
    Log::Info("--- START SAVING ---");
    // Stamped before the record is turned into JSON, so the date is part of what gets stored.
    main->data->lastSaveDate = ProfileEnvironment::LocalNow();
    SaveProfileData(*main->data);
    onSaveEvent.Invoke(main);
    // SaveProfileData has already written once; this second save takes in whatever listeners of
    // onSaveEvent put into the file.
    SaveAll();
}

void PlayerManager::SaveProfileData(ProfileData& record) {
    // The record goes into the save file first and SaveAll then writes it out; during a reset that
    // last step is skipped.
    SaveSystem::file().SaveRecord("Data", record.ToJson());
    SaveAll();
}

void PlayerManager::SaveAll() {
    if (!Preferences::isResetting) SaveSystem::Save();
}

void PlayerManager::ResetCurrentProfile() {
    Player* main = mainPlayer.Get();
    if (!main) return;
    main->data = FreshRecord();
    // Stored before the reload, because CheckProfiles reads the record back from the file and
    // would otherwise bring the old progress back. It passes false, so the reset doesn't count as
    // a session.
    SaveProfileData(*main->data);
    CheckProfiles(false);
}

void PlayerManager::SetCurrentProfile(int id, int /*profileIndex*/) {
    // The save system is switched even without a main player; the Reset after it runs with the new
    // profile current.
    SaveSystem::SetCurrentProfile(id);
    if (Player* main = mainPlayer.Get()) main->Reset();
}

void PlayerManager::ResolveContentItems() {
    // Id 0 means that no base outfit is authored. One that isn't found stays null and is looked up
    // again at the next call.
    if (!baseOutfit && baseOutfitId != 0) baseOutfit = UpgradesList::Find(baseOutfitId);
    // Once at least one item has been found the list is final: of three ids with one unknown, two
    // items stay and the third isn't tried again.
    if (!defaultUpgrades.empty()) return;
    for (int id : defaultUpgradeIds) {
        if (auto item = UpgradesList::Find(id))
            defaultUpgrades.push_back(std::move(item));
        else
            Log::Warning("PlayerManager: no item " + std::to_string(id) + " for the default upgrades");
    }
}

void PlayerManager::CheckDefaultUpgrades(Player* player) {
    if (!player || !player->data) return;
    ResolveContentItems();
    ProfileData& data = *player->data;
    // An empty build marks a new character. A record with anything in its build gets no default
    // items, so the player's own choices aren't overwritten.
    if (data.buildUpgrades.empty()) {
        for (auto& item : defaultUpgrades) data.UnlockUpgrade(item.get());
        // Without a spell in its build a new character could cast nothing.
        for (auto& item : defaultUpgrades)
            if (dynamic_cast<SpellUpgrade*>(item.get())) {
                // Only the first spell takes the slot: for an outfit, spell A and spell B in that
                // order, A is placed and B is just unlocked.
                data.SetBuildUpgrade(item.get(), "PrimarySpell");
                break;
            }
    }
    // The player's slots as they stand: on a switch of profile, the previous record's.
    if (baseOutfit && !player->currentOutfit) data.SetBuildUpgrade(baseOutfit.get(), "");
}

// ---------------------------------------------------------------------------
// feedback labels

void PlayerManager::DisplayFeedback(engine::Object* target, const std::string& labelText, const std::string& subtitleText, float offsetY,
                                    engine::Color color, float scale, std::shared_ptr<engine::Sprite> icon, bool longTime, bool world,
                                    Feedback* labelTemplate) {
    // A label template from the caller takes precedence over the authored prefab. Either needs its
    // recyclable, since labels are taken from the pool by it.
    Feedback* prefab = labelTemplate ? labelTemplate : feedbackPrefab.Get();
    Recyclable* pooled = prefab ? prefab->recyclable.Get() : nullptr;
    if (!pooled) {
        Log::Warning("PlayerManager: no feedback label template, \"" + labelText + "\" not shown");
        return;
    }
    Feedback* label = Recycler::Spawn<Feedback>(pooled);
    if (!label) return;
    // Set at every use, because a pooled label may still have the scale of its previous showing.
    label->GetTransform().SetLocalScale({scale, scale, scale});
    label->Set(target, labelText, offsetY, subtitleText, color, std::move(icon), world);
    // The longer display is an animation state started from its beginning; a label without an
    // animator is still shown, just without it.
    if (longTime)
        if (engine::Animator* animator = label->GetComponent<engine::Animator>()) animator->Play("Long", 0);
}

}  // namespace morvex
