#include "game/player/Player.h"

#include <algorithm>

#include "game/core/GameManager.h"

namespace morvex {

Player::~Player() {
    if (auto record = listened_.lock()) StopListening(*record);
}

void Player::StopListening(ProfileData& record) {
    record.onUpgradeUnlocked.Remove(this, &Player::OnUpgradeUnlocked);
    record.onUpgradeImproved.Remove(this, &Player::OnUpgradeImproved);
    record.onBuildUpdated.Remove(this, &Player::OnBuildUpdated);
}

void Player::ListenToData() {
    if (auto previous = listened_.lock(); previous && previous != data) StopListening(*previous);
    listened_.reset();
    if (!data) return;
    StopListening(*data);
    data->onUpgradeUnlocked.Add(this, &Player::OnUpgradeUnlocked);
    data->onUpgradeImproved.Add(this, &Player::OnUpgradeImproved);
    data->onBuildUpdated.Add(this, &Player::OnBuildUpdated);
    listened_ = data;
}

void Player::SetScore(float value) {
    score_ = std::max(value, 0.0f);
    if (GameManager::StateIs(GameState::Play) || GameManager::StateIs(GameState::Cutscene)) onPlayerScores.Invoke(this);
}

void Player::OnUpgradeUnlocked(const GroupUpgrade*) {}
void Player::OnUpgradeImproved(const GroupUpgrade*, int) {}
void Player::OnBuildUpdated() {}

}  // namespace morvex
