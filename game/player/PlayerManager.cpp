#include "game/player/PlayerManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/input/InputPlayer.h"
#include "game/base/Recycler.h"
#include "game/core/GameManager.h"
#include "game/core/Preferences.h"
#include "game/core/ProfileData.h"
#include "game/core/ProfileEnvironment.h"
#include "game/player/Player.h"
#include "game/progression/GroupUpgrade.h"
#include "game/ui/Feedback.h"

namespace morvex {

using engine::Log;

void PlayerManager::Describe(engine::TypeBuilder<PlayerManager>& t) {
    t.Field("positiveFeedbackColor", &PlayerManager::positiveFeedbackColor);
    t.Field("negativeFeedbackColor", &PlayerManager::negativeFeedbackColor);
    t.Field("feedbackPrefab", &PlayerManager::feedbackPrefab);
}

void PlayerManager::OnWake() {
    Singleton<PlayerManager>::OnWake();
    if (!mainPlayer) mainPlayer = std::make_shared<Player>();
    if (bodyStates.empty())
        if (auto table = engine::Resources::Load<BodyStates>(BodyStates::filename)) bodyStates = table->states;
}

bool PlayerManager::IsPlayerConnected(const Player* player) {
    return player && player->inputPlayer && player->inputPlayer->isPlaying;
}

std::shared_ptr<Player> PlayerManager::GetPlayerWithEntity(const Entity* entity) {
    if (!entity || !GameManager::HasInstance()) return nullptr;
    for (const auto& player : GameManager::Instance()->players)
        if (player && player->entity.Get() == entity) return player;
    return nullptr;
}

const Body::State* PlayerManager::GetState(std::string_view damageType) const {
    for (const Body::State& state : bodyStates)
        if (state.damageType == damageType) return &state;
    return nullptr;
}

void PlayerManager::OnEnable() { CheckProfiles(true); }

void PlayerManager::OnApplicationQuit() {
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

std::shared_ptr<ProfileData> PlayerManager::LoadProfileData() {
    engine::SaveFile& file = SaveSystem::file();
    if (!file.HasKey("Data")) return FreshRecord();
    auto json = file.LoadRecord("Data");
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
    if (!player) player = mainPlayer.get();
    if (!player) {
        Log::Error("LoadProfile: no player to load profile " + std::to_string(id) + " into");
        return;
    }
    Log::Info("--- SAVE IS LOADING ---");
    Log::Info("id : " + std::to_string(id));
    player->id = id;

    std::shared_ptr<ProfileData> record = LoadProfileData();
    if (!record) {
        // Set the unreadable file aside whole, so no save can write over it.
        SaveSystem::file().KeepAside("corrupt");
        Log::Error("LoadProfile: the unreadable profile was kept aside; starting with a fresh profile");
        player->data = FreshRecord();
    } else if (record->buildNumber < ProfileEnvironment::minBuildNumber) {
        Log::Error(" Save data was too recent (THIS SHOULD NOT HAPPEN WITH NEW SAVE SYSTEM)");
        SaveSystem::file().KeepAside("old");
        if (!player->data) {
            Log::Info("  => No existing Save, sorry but clearing...");
            player->data = FreshRecord();
        }
    } else {
        player->data = std::move(record);
    }

    if (newSession) player->data->sessions += 1;
    player->data->OnLoadFromFile();
    player->ListenToData();
    CheckDefaultUpgrades(player);
    // The player's upgrades are applied to its entity again once players have one.
    onProfileLoaded.Invoke(player);
}

void PlayerManager::SaveProfile() {
    if (!mainPlayer || mainPlayer->id == 0) {
        Log::Info("Player id == 0. No saving.");
        return;
    }
    if (!mainPlayer->data) {
        Log::Warning("SaveProfile: the main player has no profile record; nothing saved");
        return;
    }
    Log::Info("--- START SAVING ---");
    mainPlayer->data->lastSaveDate = ProfileEnvironment::LocalNow();
    SaveSystem::file().SaveRecord("Data", mainPlayer->data->ToJson());
    SaveAll();
    onProfileSaved.Invoke(mainPlayer.get());
    SaveAll();
}

void PlayerManager::SaveAll() {
    if (!Preferences::isResetting) SaveSystem::Save();
}

void PlayerManager::CheckDefaultUpgrades(Player* player) {
    if (!player || !player->data) return;
    ProfileData& data = *player->data;
    if (data.buildUpgrades.empty())
        for (auto& item : defaultUpgrades) data.UnlockUpgrade(item.get());
    if (baseOutfit && data.GetBuildDataWithTag(ProfileData::GetTag(baseOutfit.get(), "")).id == 0)
        data.SetBuildUpgrade(baseOutfit.get(), "");
}

// ---------------------------------------------------------------------------
// feedback labels

void PlayerManager::DisplayFeedback(engine::Object* target, const std::string& labelText, const std::string& subtitleText, float offsetY,
                                    engine::Color color, float scale, std::shared_ptr<engine::Sprite> icon, bool longTime, bool world,
                                    Feedback* labelTemplate) {
    Feedback* prefab = labelTemplate ? labelTemplate : feedbackPrefab.Get();
    Recyclable* pooled = prefab ? prefab->recyclable.Get() : nullptr;
    if (!pooled) {
        Log::Warning("PlayerManager: no feedback label template, \"" + labelText + "\" not shown");
        return;
    }
    Feedback* label = Recycler::Spawn<Feedback>(pooled);
    if (!label) return;
    label->GetTransform().SetLocalScale({scale, scale, scale});
    label->Set(target, labelText, offsetY, subtitleText, color, std::move(icon), world);
    if (longTime)
        if (engine::Animator* animator = label->GetComponent<engine::Animator>()) animator->Play("Long", 0);
}

}  // namespace morvex
