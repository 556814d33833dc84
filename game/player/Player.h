#pragma once
// Player: one human player's lasting state. So far what the profile load and
// save need: the profile id (0: no profile, nothing is saved) and the
// profile record (replaced on load), whose item and build events the player
// follows (ListenToData).
//
// `entity` is the player's character; it may be missing or destroyed.
//
// The score never goes below 0; a change made in Play or Cutscene is
// announced through onPlayerScores.
//
// The player listens to at most one record at a time: listening to a new
// record leaves the previous one, and a destroyed player leaves its record.

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/ProfileData.h"

namespace engine::input {
class InputPlayer;
}

namespace morvex {

class Entity;
class GroupUpgrade;

class Player {
public:
    Player() = default;
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    int id = 0;
    std::shared_ptr<ProfileData> data;
    engine::Ref<Entity> entity;
    // The controller-input player this player reads, or null; input players
    // live as long as the service.
    engine::input::InputPlayer* inputPlayer = nullptr;
    int bonusCount = 0;  // bullets destroyed by selecting them

    // score ---------------------------------------------------------------
    float score() const { return score_; }
    // Stores max(value, 0); raises onPlayerScores in Play and Cutscene.
    void SetScore(float value);
    engine::Event<Player*> onPlayerScores;
    // Raised by the player side as it grows; the game conditions follow them.
    engine::Event<Player*> onPlayerLifeChanges;
    engine::Event<Player*, Entity*> onPlayerKills;  // the victim

    // Removes and adds again the player's handlers on `data`'s events.
    void ListenToData();
    // The record whose events reach this player, if any.
    std::shared_ptr<ProfileData> ListenedData() const { return listened_.lock(); }

    // handlers (the player side reacts here as it grows) ---------------------
    void OnUpgradeUnlocked(const GroupUpgrade* upgrade);
    void OnUpgradeImproved(const GroupUpgrade* upgrade, int level);
    void OnBuildUpdated();

private:
    void StopListening(ProfileData& record);
    std::weak_ptr<ProfileData> listened_;
    float score_ = 0;
};

}  // namespace morvex
