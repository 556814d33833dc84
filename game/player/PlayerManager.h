#pragma once
// PlayerManager: the roster of the players. So far what the save side needs
// of it: the main player, and the load and save of the current profile's
// record (key "Data" of SaveSystem::file()).
//
// - Enabled: loads the current profile with a new session counted
//   (CheckProfiles). The profile list is read first, so a profile is made
//   only when the save user has none.
// - A stored record that cannot be read, or that an older build wrote below
//   the running version's minimum, is never saved over: the profile's file
//   is kept aside ("p<id>.dat.corrupt-<date>", "p<id>.dat.old-<date>") and
//   the player goes on with a fresh record (or the one it had), logged.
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
#include "game/actors/Body.h"
#include "game/base/Singleton.h"
#include "game/core/SaveSystem.h"

namespace engine {
class Object;
class Sprite;
}  // namespace engine

namespace morvex {

class Entity;
class Feedback;
class GroupUpgrade;
class Player;
class ProfileData;

class PlayerManager : public Singleton<PlayerManager> {
public:
    // state ---------------------------------------------------------------
    std::shared_ptr<Player> mainPlayer;
    // The base outfit, put into a build that has none.
    std::shared_ptr<GroupUpgrade> baseOutfit;
    // Unlocked into an empty build.
    std::vector<std::shared_ptr<GroupUpgrade>> defaultUpgrades;
    engine::Color positiveFeedbackColor = engine::Color::White();  // gain labels
    engine::Color negativeFeedbackColor = engine::Color::White();  // loss labels
    std::shared_ptr<engine::Sprite> lifeIcon;                      // on loss labels
    engine::Ref<Feedback> feedbackPrefab;                          // the pooled label template
    // The damage states of bodies; read from BodyStates::filename when the
    // roster wakes with none.
    std::vector<Body::State> bodyStates;

    // events ----------------------------------------------------------------
    engine::Event<Player*> onProfileLoaded;
    engine::Event<Player*> onProfileSaved;

    // roster (filled as the roster grows; the game conditions read them) ------
    // Connected players whose entity is spawned and has neither died nor despawned.
    std::vector<std::shared_ptr<Player>> alivePlayers;
    engine::Event<Player*> onPlayerSpawned;
    engine::Event<Player*> onPlayerDespawned;
    engine::Event<Player*> onPlayerDies;

    // The first of bodyStates with that damage type, or null.
    const Body::State* GetState(std::string_view damageType) const;

    // Whether the player takes part: it reads an input player that is playing.
    static bool IsPlayerConnected(const Player* player);
    // The game's player whose character is `entity`, or null (a monster, none).
    static std::shared_ptr<Player> GetPlayerWithEntity(const Entity* entity);

    // profile ---------------------------------------------------------------
    // Loads the record of profile `id` into `player` (the main player when none).
    void LoadProfile(int id, bool newSession, Player* player = nullptr);
    // The record under "Data" of SaveSystem::file() (a new one when absent);
    // none when it is there but cannot be read.
    std::shared_ptr<ProfileData> LoadProfileData();
    void SaveProfile();
    // SaveSystem::Save unless a data reset is under way.
    void SaveAll();
    void CheckProfiles(bool newSession);
    void CheckDefaultUpgrades(Player* player);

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
    void OnApplicationQuit() override;
};

}  // namespace morvex
