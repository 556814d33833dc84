// The director's oracle: the hub characters, the intro video, the gate's
// ambiance, the oracle's introduction and greeting, and small talk.

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/actors/Entity.h"
#include "game/core/GameManager.h"
#include "game/core/GameParameters.h"
#include "game/core/ProfileData.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/Audio.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/CameraManager.h"
#include "game/progression/GroupUpgrade.h"
#include "game/progression/UpgradesList.h"
#include "game/runs/GameDirector.h"
#include "game/runs/GameRun.h"
#include "game/runs/GameWorld.h"
#include "game/runs/LevelManager.h"
#include "game/runs/RunManager.h"
#include "game/runs/RunRegistries.h"
#include "game/runs/SpawnPoint.h"
#include "game/story/CutsceneManager.h"
#include "game/story/CutscenesDirector.h"
#include "game/story/DialogManager.h"
#include "game/story/VideoManager.h"
#include "game/story/ZuvirInteractions.h"
#include "game/ui/Menus.h"
#include "game/ui/SimpleMenu.h"

namespace morvex {

namespace {

// Asks HasInstance() before Instance(), so an absent manager comes back as null and the methods
// below can leave out that one step and carry on.
template <class T>
T* Find() {
    return T::HasInstance() ? T::Instance() : nullptr;
}

// Follows the roster to its main player and on to that player's data, giving null as soon as one
// link is missing. The raw pointer belongs to the player, so look it up again after a wait instead
// of keeping it.
ProfileData* MainProfile() {
    PlayerManager* roster = Find<PlayerManager>();
    Player* main = roster ? roster->mainPlayer.Get() : nullptr;
    return main ? main->data.get() : nullptr;
}

std::shared_ptr<ProfileData::RunStats> MainRunStats() {
    PlayerManager* roster = Find<PlayerManager>();
    Player* main = roster ? roster->mainPlayer.Get() : nullptr;
    GameRun* run = main ? main->GetCurrentRun() : nullptr;
    return run ? run->GetStats() : nullptr;
}

// A null character gives null, so a hub character that was not spawned takes the same path as one
// without the component.
ZuvirInteractions* InteractionsOf(Entity* character) {
    return character ? character->GetObject()->GetComponent<ZuvirInteractions>() : nullptr;
}

}  // namespace

void GameDirector::Characters::Describe(engine::RecordBuilder<Characters>& r) {
    r.Field("spawn", &Characters::spawn);
    r.Field("upgrade", &Characters::upgrade);
}

// ---------------------------------------------------------------------------
// the hub characters

void GameDirector::SpawnCharactersInZuraz() {
    GameParameters* parameters = Find<GameParameters>();
    // Returns before the loop: with the oracle hidden or no parameters, characters that already
    // stand in the hub are not touched either.
    if (!parameters || parameters->oracle == GameParameters::PreviewState::Hidden) return;
    GameManager* game = Find<GameManager>();
    GameWorld* world = game ? game->currentWorld.Get() : nullptr;
    LevelManager* level = world ? world->manager.Get() : nullptr;
    for (Characters& character : characters) {
        // What an earlier call spawned goes first, so a second call does not double the
        // characters. The reference is cleared too, which leaves a null entity for a character
        // skipped below.
        if (Entity* e = character.entity.Get()) e->DespawnNoDelay();
        character.entity = nullptr;
        // An upgrade of 0 means no condition. Another id must name an item that exists and is
        // unlocked; an unknown id is logged and then treated like a locked one.
        if (character.upgrade != 0) {
            const GroupUpgrade* item = UpgradesList::GetUpgrade(character.upgrade);
            if (!item) engine::Log::Warning("GameDirector: no item " + std::to_string(character.upgrade) + " for a hub character");
            if (!item || !item->IsUnlocked()) continue;
        }
        if (!level) continue;
        for (const engine::Ref<SpawnPoint>& ref : level->spawnPoints)
            if (SpawnPoint* point = ref.Get(); point && point->CanSpawn(&character.spawn))
                if (Entity* e = point->SpawnEntity(&character.spawn, -2)) character.entity = e;
    }
    // The oracle is found by position: it is the first entry of the list, so reordering the list
    // changes who greets the player. It is null if that entry was skipped or found no spawn point.
    oracle = characters.empty() ? nullptr : characters.front().entity.Get();
    if (Entity* o = oracle.Get()) o->FaceRight();
}

// ---------------------------------------------------------------------------
// the intro video and the gate's ambiance

bool GameDirector::IntroVideoShouldBeDisplayed() const {
    const ProfileData* profile = MainProfile();
    const GameParameters* parameters = Find<GameParameters>();
    return profile && !profile->MenuIsUnlocked() && !introVideo.IsEmpty() && parameters &&
           parameters->introVideo != GameParameters::PreviewState::Hidden;
}

// Runs frame by frame until the cut frame, a skip or the end of the video. The caller's bool is
// held by reference across the waits, so it must outlive the routine; it keeps its value when
// there is no video player.
engine::Routine GameDirector::PlayIntroVideo(bool& skipped) {
    engine::Ref<VideoManager> videos(Find<VideoManager>());
    if (!videos) co_return;  // no video player: as if there were no video
    videos->PlayVideo(introVideo, false, nullptr, true);
    const ProfileData* profile = MainProfile();
    const GameParameters* parameters = Find<GameParameters>();
    // The very first intro is watched to its cut, except by testers.
    if (profile && profile->sessions <= 1 && parameters && parameters->preventFirstIntroSkip && !GameParameters::isDebugBuild)
        videos->DisableSkip(true);
    while (videos && !videos->isReady) co_await engine::EndOfFrame{};
    while (videos && videos->frame < introCutAtFrame && !videos->skipped && !videos->reachedEnd) co_await engine::EndOfFrame{};
    if (!videos) co_return;
    skipped = videos->skipped;
    // Reports the end even when the video was cut or skipped before its last frame.
    videos->SendReachedEndEvent();
}

void GameDirector::PlayGateAmbiance() {
    AudioManager* audio = Find<AudioManager>();
    if (!gateAmbianceClip || !audio) return;
    // Kept in a member because RunStartRoutine fades this sound out when the player leaves the
    // hub.
    gateAmbianceSound = audio->PlaySound(gateAmbianceClip.value, true, 0, 0.25f);
    // Heard at once; any later fade-in takes 2 s.
    if (Audio* voice = gateAmbianceSound.Get()) voice->SetFadeDuration(2, 0.25f);
}

// ---------------------------------------------------------------------------
// the oracle's words

int GameDirector::GreetingIndex(int sessions, int greetings) {
    // -1 is not a usable index, so a caller has to rule out an empty list first, as
    // PlayZuvirGreetings does.
    if (greetings <= 0) return -1;
    // Answered here because the remainder below would divide by greetings - 1, which is 0.
    if (greetings == 1) return 0;
    // With 5 greetings, session 3 gives 2 % 4 = 2 and session 5 gives 4 % 4 = 0. Session 0 gives
    // -1 % 4 = -1, which the clamp lifts to 0.
    return std::clamp((sessions - 1) % (greetings - 1), 0, greetings - 1);
}

// Plays the introduction cutscene in the first session and falls back to a greeting in later ones,
// or when the oracle, the profile or the cutscene name is missing.
void GameDirector::PlayZuvirIntroduction() {
    ZuvirInteractions* interactions = InteractionsOf(oracle.Get());
    const ProfileData* profile = MainProfile();
    if (!interactions || !profile || profile->sessions > 1 || interactions->introductionCutscene.empty()) {
        PlayZuvirGreetings();
        return;
    }
    // Makes the first listed run the current one before the cutscene starts. If that run is not
    // live, the run manager keeps the run it had.
    if (RunManager* runs = Find<RunManager>(); runs && !RunsList::Runs().empty())
        if (std::shared_ptr<GameRun> first = RunsList::GetLiveRun(RunsList::Runs().front()->id)) runs->run = first;
    if (GameManager* game = Find<GameManager>()) game->SetState(GameState::Cutscene);
    CutscenesDirector* cutscenes = CutscenesDirector::instance.Get();
    // Without a cutscene player (or that cutscene) the introduction counts as ended.
    if (!cutscenes || !cutscenes->PlayAnimation(interactions->introductionCutscene, [this] { OnZurazCutsceneEnded(); }))
        OnZurazCutsceneEnded();
}

void GameDirector::PlayZuvirGreetings() {
    ZuvirInteractions* interactions = InteractionsOf(oracle.Get());
    std::shared_ptr<ProfileData::RunStats> stats = MainRunStats();
    DialogManager* dialogs = Find<DialogManager>();
    // A cutscene owed by the last run plays instead, with the main page.
    if ((stats && stats->shouldPlayZurazCutscene) || !interactions || interactions->greetings.empty() || !dialogs) {
        OnZurazCutsceneEnded();
        return;
    }
    const ProfileData* profile = MainProfile();
    // Without a profile the session count is 0, which GreetingIndex turns into the first greeting.
    const int index = GreetingIndex(profile ? profile->sessions : 0, static_cast<int>(interactions->greetings.size()));
    DialogLine line = interactions->MakeLine(interactions->greetings[static_cast<size_t>(index)], "Zuvir");
    line.orientation = DialogLine::Orientation::Left;
    // A greeting that cannot show holds nothing up.
    if (!dialogs->DisplayDialogPortrait(std::move(line), [this] { OnZurazCutsceneEnded(); })) OnZurazCutsceneEnded();
}

// Introduction and greeting both end here, whether they were shown, refused or passed over. The
// main page therefore comes up on each of these paths.
void GameDirector::OnZurazCutsceneEnded() {
    if (DialogManager* dialogs = Find<DialogManager>()) dialogs->ClearLastDialog(false);
    if (GameManager* game = Find<GameManager>()) game->SetState(GameState::Menu);
    DisplayMainMenu();
}

// ---------------------------------------------------------------------------
// small talk

void GameDirector::CloseMenus() {
    Menus* holder = menus.Get();
    if (SimpleMenu* page = holder ? holder->currentMenu.Get() : nullptr) holder->CloseMenu(page);
    if (CameraManager* cameras = Find<CameraManager>()) cameras->Reset();
    if (CutsceneManager* cutscenes = Find<CutsceneManager>())
        cutscenes->FadeToColor("", CutsceneManager::Screen::GUI, false, engine::Color{0, 0, 0, 0}, 0.5f);
    if (holder) holder->HideAll();
}

void GameDirector::PlayNextDialog(Entity* character, std::function<void()> callback) {
    CloseMenus();
    // A caller without a callback gets the way back to the menu, so the pages closed above do not
    // stay closed after the talk.
    if (!callback) callback = [this] { DisplayMainMenuAfterSmallTalk(); };
    ZuvirInteractions* interactions = InteractionsOf(character);
    DialogManager* dialogs = Find<DialogManager>();
    // Nothing to say: the caller goes on at once.
    if (!interactions || interactions->smallTalks.empty() || !dialogs) {
        callback();
        return;
    }
    const int count = static_cast<int>(interactions->smallTalks.size());
    ProfileData* profile = MainProfile();
    // The clamp keeps a stored index inside the present list: with 3 talks, an index of 5 becomes
    // 2. Without a profile the first talk is used.
    const int index = profile ? std::clamp(profile->GetLastDialogIndex(*character, count), 0, count - 1) : 0;
    // Raised when the last talk of the list is reached, before its line is displayed.
    if (index == count - 1) onSmalltalk.Invoke(character);
    std::string speaker = character->displayName.ToString();
    // A character without a display name, or with one that resolves to empty text, speaks under
    // the name of its object.
    if (character->displayName.IsEmpty() || speaker.empty()) speaker = character->GetObject()->name;
    DialogLine line = interactions->MakeLine(interactions->smallTalks[static_cast<size_t>(index)], speaker);
    // The callback is passed on without being moved, so it can still be called here when the
    // dialog is refused.
    if (!dialogs->DisplayDialogPortrait(std::move(line), callback)) callback();
}

void GameDirector::DisplayMainMenuAfterSmallTalk() {
    if (DialogManager* dialogs = Find<DialogManager>()) dialogs->ClearLastDialog(false);
    if (Menus* holder = menus.Get()) holder->DisplayMenu();
}

}  // namespace morvex
