#pragma once
// PlayerManager: the roster of the local players (Player components, index k
// driven by input player k, index 0 the main player), the local-multiplayer
// lobby, the players' spawn on the current world's points tagged
// "PlayerSpawnPoint", and the load and save of the current profile's record
// (key "Data" of SaveSystem::file()) for the main player.
//
// - Wake: a roster without authored players makes its main player on a child
//   object; the main player is registered with the game manager. The
//   camera's player hooks are installed (CameraSources).
// - Enabled: binds input players, follows every player, leaves multiplayer
//   (the main player alone), then loads the current profile with a new
//   session counted (CheckProfiles). The profile list is read first, so a
//   profile is made only when the save user has none.
// - Lobby: closed (maxPlayers 1) -> EnterMultiplayerMode -> open
//   (ListenToConnectingPlayers: a first press joins, "Validate" confirms,
//   "Back" unconfirms then drops; direction and stick actions never join)
//   -> closed, connections kept -> LeaveMultiplayerMode. Each controller
//   action is applied at the end of its frame, only while the lobby is open.
// - A stored record that cannot be read, or that an older build wrote below
//   the running version's minimum, is never saved over: the profile's file
//   is kept aside ("p<id>.dat.corrupt-<date>", "p<id>.dat.old-<date>") and
//   the player goes on with a fresh record, or with the one it had when that
//   one is the same slot's.
// - Every frame, while a game camera exists, the players' entities are kept
//   inside its bounds.
// - Application quit: saves the profile unless a data reset is under way.
// - Feedback labels: DisplayFeedback spawns one from the pool and fills it
//   (the gauges' gain, loss and "no more" labels).
// Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/actors/Body.h"
#include "game/base/Singleton.h"
#include "game/core/SaveSystem.h"

namespace engine {
class Object;
class Sprite;
namespace input {
class InputPlayer;
}
}  // namespace engine

namespace morvex {

class Character;

class Entity;
class Feedback;
class GameWorld;
class GameWorld;
class GroupUpgrade;
class Player;
class ProfileData;
class SpawnPoint;

class PlayerManager : public Singleton<PlayerManager> {
public:
    // authored ---------------------------------------------------------------
    engine::Ref<Player> mainPlayer;
    engine::Ref<Character> character;  // given to the main player
    std::vector<engine::Ref<Player>> players;  // index k reads input player k
    // Applied to a player's entity while assist mode is on: assistUpgrade,
    // else the registered item of assistUpgradeId (the content's way to name it).
    std::shared_ptr<GroupUpgrade> assistUpgrade;
    int assistUpgradeId = 0;
    // The base outfit, put into a build that has none. Content names it by
    // item id (its field "baseOutfit"), looked up in the registry when needed.
    std::shared_ptr<GroupUpgrade> baseOutfit;
    int baseOutfitId = 0;
    // Unlocked into an empty build, the first spell among them also put in as
    // its primary spell, so a new profile casts from its first run. Content
    // names them by item id (its field "defaultUpgrades").
    std::vector<std::shared_ptr<GroupUpgrade>> defaultUpgrades;
    std::vector<int> defaultUpgradeIds;
    std::vector<engine::Ref<GameWorld>> levels;  // the worlds the test tools offer
    engine::Color positiveFeedbackColor = engine::Color::White();  // gain labels
    engine::Color negativeFeedbackColor = engine::Color::White();  // loss labels
    std::shared_ptr<engine::Sprite> lifeIcon;                      // on loss labels
    engine::Ref<Feedback> feedbackPrefab;                          // the pooled label template
    std::string backActionName = "Back";
    std::string readyActionName = "Validate";
    // The damage states of bodies; read from BodyStates::filename when the
    // roster wakes with none.
    std::vector<Body::State> bodyStates;

    // roster -------------------------------------------------------------------
    std::vector<engine::Ref<Player>> alivePlayers;      // connected, spawned, neither dead nor despawned
    std::vector<engine::Ref<Player>> connectedPlayers;  // taking part, in order of joining
    std::vector<engine::Ref<Player>> readyPlayers;      // lobby: confirmed
    std::vector<engine::Ref<Player>> activePlayers;     // copy of connectedPlayers (UpdateActivePlayers)
    bool isListeningToConnectingPlayers = false;
    int maxPlayers = 1;
    std::vector<engine::Ref<SpawnPoint>> playerSpawnPoints;

    // events ----------------------------------------------------------------
    engine::Event<Player*> onLoadEvent;  // a profile was loaded into the player
    engine::Event<Player*> onSaveEvent;  // the main player's record was saved
    engine::Event<Player*, Entity*> onPlayerGetsAttacked;
    engine::Event<Player*> onPlayerSpawned;  // got its first entity from SpawnAllPlayersInWorld
    engine::Event<Player*> onPlayerDespawned;
    engine::Event<Player*> onPlayerDies;
    engine::Event<Player*, const std::string&> onPlayerInput;  // lobby, after the action was applied

    // The first of bodyStates with that damage type, or null.
    const Body::State* GetState(std::string_view damageType) const;

    // roster and lobby ------------------------------------------------------------
    // Whether the player takes part: it reads an input player that is playing.
    static bool IsPlayerConnected(const Player* player);
    int ConnectedPlayersCount() const { return static_cast<int>(connectedPlayers.size()); }
    // 1-based among activePlayers; 0 when absent.
    int GetPlayerNumber(const Player* player) const;
    bool IsInConnectedList(const Player* player) const;
    bool IsPlayerReady(const Player* player) const;
    bool IsPlayerConnected(int index) const;
    bool IsPlayerReady(int index) const;
    Player* GetConnectedPlayer(int index) const;
    // The first of players whose entity it is; else the first of players.
    Player* GetPlayerWithEntity(const Entity* entity) const;
    // The roster's player whose character is `entity`, or null (a monster, none).
    static Player* FindPlayerWithEntity(const Entity* entity);
    void UpdateActivePlayers() { activePlayers = connectedPlayers; }
    void EnterMultiplayerMode(int capacity, bool addAllPlayers);
    void LeaveMultiplayerMode();
    void ListenToConnectingPlayers() { isListeningToConnectingPlayers = true; }
    void StopListeningToConnectingPlayers() { isListeningToConnectingPlayers = false; }
    bool IsListenningToConnectingPlayers() const { return isListeningToConnectingPlayers; }
    void AssignControlsToPlayers();
    void ListenToPlayers();
    void StopListeningToPlayers();

    // spawning -------------------------------------------------------------------
    void UpdatePlayerSpawnPoints(GameWorld* world);
    // Spawns the active players on the world's shuffled player points, as
    // many as there are points; with several, each gets its own variant and
    // is registered and announced by the spawn manager like any entity.
    void SpawnAllPlayersInWorld(GameWorld* world);
    const std::vector<engine::Ref<SpawnPoint>>& GetPlayerSpawnpoints() const { return playerSpawnPoints; }
    void DespawnAllPlayer();
    void HideAllPlayer(bool hide);
    void MovePlayersToSpawnPoint();
    void KeepPlayersInBounds();

    // profile ---------------------------------------------------------------
    // Loads the record of profile `id` into `player` (the main player when none).
    void LoadProfile(int id, bool newSession, Player* player = nullptr);
    // The record under "Data" of SaveSystem::file() (a new one when absent);
    // none when it is there but cannot be read.
    std::shared_ptr<ProfileData> LoadProfileData();
    // Flushes the save files twice, onSaveEvent between the two.
    void SaveProfile();
    void SaveProfileData(ProfileData& record);
    // SaveSystem::Save unless a data reset is under way.
    void SaveAll();
    void CheckProfiles(bool newSession);
    void CheckDefaultUpgrades(Player* player);
    // baseOutfit and defaultUpgrades from their ids, once the registry has them.
    void ResolveContentItems();
    // The main player gets a new empty record, saved, then loaded again.
    void ResetCurrentProfile();
    // Switches the save slot and resets the main player; loading the slot's
    // record is left to the caller.
    void SetCurrentProfile(int id, int profileIndex);
    bool HasNoProfile() const { return !SaveSystem::HasProfile(); }

    // feedback labels ---------------------------------------------------------
    // Spawns a label from the pool (labelTemplate, else feedbackPrefab), scales
    // it uniformly and shows it over `target` with both lines, the offset, the
    // colour and the icon; in the world or on the GUI. `longTime` plays the
    // label's "Long" state. Nothing when the pool gives no label.
    void DisplayFeedback(engine::Object* target, const std::string& labelText, const std::string& subtitleText, float offsetY,
                         engine::Color color, float scale, std::shared_ptr<engine::Sprite> icon, bool longTime, bool world,
                         Feedback* labelTemplate = nullptr);

    template <class T>
    void SaveProfileValue(const std::string& key, const T& value) {
        SaveSystem::file().Save(key, value);
    }
    template <class T>
    T LoadProfileValue(const std::string& key, T defaultValue) {
        return SaveSystem::file().Load(key, std::move(defaultValue));
    }

    static void Describe(engine::TypeBuilder<PlayerManager>& t);

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    void InstallCameraHooks();
    void OnEntitySpawned(Player* player);
    void OnEntityDespawned(Player* player);
    void OnPlayerDied(Player* player);
    void OnPlayerAttacked(Player* player, Entity* attacker);
    void OnControllerAction(engine::input::InputPlayer* inputPlayer, const std::string& action);
    engine::Routine LobbyRoutine(engine::Ref<Player> player, std::string action);
    void Connect(Player* player);
};

}  // namespace morvex
