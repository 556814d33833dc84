// The director's oracle: the hub characters (behind their item), the
// greeting chosen by the session count, the introduction at the first
// session, the cases where nothing is said, small talk, and the intro video.

#include <gtest/gtest.h>

#include "game/ai/NavPoint.h"
#include "game/core/GameParameters.h"
#include "game/core/ProfileData.h"
#include "game/progression/TaleUpgrade.h"
#include "game/progression/UpgradesList.h"
#include "game/runs/GameDirector.h"
#include "game/story/VideoManager.h"
#include "game/story/ZuvirInteractions.h"
#include "tests/game/runs/PortalWorld.h"
#include "tests/game/runs/RulesWorld.h"
#include "tests/game/story/PortraitPopups.h"

namespace morvex::test {
namespace {

// The order matters: the greeting test uses an expected index to look up this table, and Speaker
// fills a character's greetings from the front of it. Speaker can therefore be asked for at most
// three greetings, since a fourth would read past the end.
constexpr LocalizedTextKey kGreetings[] = {LocalizedTextKey::Dialogue_GameReturn_1, LocalizedTextKey::Dialogue_GameReturn_2,
                                           LocalizedTextKey::Dialogue_GameReturn_3};

// The member initialisers build the managers and the two character prefabs first; the constructor
// body then wires them to the hub. Tests change the prefabs or the profile next and only then call
// SpawnCharactersInZuraz, because the director works with placed characters, not with these
// prefabs.
struct OracleHub : PortalWorld {
    RunManager* runs = world.CreateObject("Runs")->AddComponent<RunManager>();
    GameDirector* director = world.CreateObject("Director")->AddComponent<GameDirector>();
    GameParameters* parameters = world.CreateObject("Switches")->AddComponent<GameParameters>();
    DialogManager* dialogs = MakeDialogManager(world);
    // The tag is what ties a character to its place: it must equal the tag given to HubPoint in
    // the constructor. Veruvi gets no greetings, so every greeting seen in these tests is the
    // oracle's.
    RecyclableEntity* zuvir = Speaker("Zuvir", "Oracle", 3);
    RecyclableEntity* veruvi = Speaker("Veruvi", "HubCharacter", 0);

    // The oracle prefab starts with three greetings and is cut down to the number asked for: 0
    // leaves it silent, 1 keeps only the first line. Values above 3 would add empty greetings
    // without text.
    explicit OracleHub(int greetings = 3) {
        runs->gatePortalPrefab = runs->basePortalPrefab = portalPrefab;
        game->menuLevel = hub;
        game->SetState(GameState::Startup);
        parameters->oracle = GameParameters::PreviewState::Normal;
        // Keeps the base world's point for the player, so that neither hub character can be placed
        // on it and each has just one point that accepts its tag.
        point->waypoint->allowedTags = {"Player"};
        HubPoint("OraclePoint", "Oracle", {-3, 0, 0});
        HubPoint("HubCharacterPoint", "HubCharacter", {3, 0, 0});
        director->characters.resize(2);
        director->characters[0].spawn = EntitySpawn(zuvir, EntitySpawn::Variant::Normal);
        director->characters[1].spawn = EntitySpawn(veruvi, EntitySpawn::Variant::Normal);
        // The character stays away until the profile has unlocked this item, and the id must also
        // be registered in UpgradesList. A test that wants Veruvi present has to do both before
        // placing the characters.
        director->characters[1].upgrade = 480001;
        Interactions(zuvir)->greetings.resize(static_cast<size_t>(greetings));
        ConnectAll();
        roster->activePlayers.resize(1);
        Main()->data = std::make_shared<ProfileData>();
    }
    // A hub character tagged for its point, with `greetings` lines and two small talks.
    RecyclableEntity* Speaker(const std::string& name, const std::string& tag, int greetings) {
        return Monster(name, [&](Entity& e) {
            e.tags = {tag};
            auto* talk = e.GetObject()->AddComponent<ZuvirInteractions>();
            for (int i = 0; i < greetings; ++i) talk->greetings.push_back({{}, {}, TranslatedText(kGreetings[i])});
            // The small talk test counts on exactly two lines: two calls in a row then show
            // different lines and pass the last one exactly once.
            talk->smallTalks = {{{}, {}, TranslatedText(LocalizedTextKey::Dialogue_Random_Zuvir0)},
                                {{}, {}, TranslatedText(LocalizedTextKey::Dialogue_Random_Zuvir1)}};
        });
    }
    // Reaches the component on the prefab, not on a placed character. Change it before
    // SpawnCharactersInZuraz; for a character already in the hub, go through its own object as the
    // small talk test does.
    static ZuvirInteractions* Interactions(RecyclableEntity* prefab) { return prefab->GetObject()->GetComponent<ZuvirInteractions>(); }
    void HubPoint(const std::string& name, const std::string& tag, engine::Vector3 at) {
        SpawnPoint* p = Point(name, SpawnPoint::Type::Any, SpawnPoint::Side::Any, at);
        p->waypoint->allowedTags = {tag};
        level->spawnPoints.emplace_back(p);
    }
    // The line shown now, or _Empty.
    LocalizedTextKey Shown() const { return dialogs->currentLine ? dialogs->currentLine->text : LocalizedTextKey::_Empty; }
    // Validates the line on screen: the first press completes it, the second goes on.
    void ValidateTwice() {
        // The window is fetched once and pressed twice, so the second press cannot land on the
        // window of a following line.
        DialogPortraitPopup* window = dialogs->currentDialogPortrait.Get();
        // A failed ASSERT leaves only this helper, and the calling test runs on with the line not
        // validated.
        ASSERT_NE(window, nullptr);
        window->Validate();
        window->Validate();
    }
    // The log keeps earlier entries, so this stays true once the page has been shown. It can tell
    // whether the page came, not how many times.
    bool MainPageShown() { return sw.w.log.Contains("GameDirector: main page"); }
};

// Checks the rule twice for each session, first as plain arithmetic through GreetingIndex, then
// through the line that really appears on screen.
TEST(GameDirectorOracle, TheGreetingFollowsTheSessionCount) {
    // With no greetings there is no valid index, whatever the session, and -1 says so.
    EXPECT_EQ(GameDirector::GreetingIndex(3, 0), -1);
    // Entry s - 1 of sessions is the index expected at session s. With three greetings, session 4
    // gives (4 - 1) mod (3 - 1) = 1, the second line. With one greeting the divisor would be 0,
    // which is why that count needs its own answer, index 0.
    struct Case {
        int greetings;
        int sessions[5];
    };
    // (s - 1) mod (n - 1), clamped; the first when there is one.
    for (const Case& c : {Case{1, {0, 0, 0, 0, 0}}, Case{3, {0, 1, 0, 1, 0}}}) {
        for (int s = 1; s <= 5; ++s) {
            SCOPED_TRACE(std::to_string(c.greetings) + " greetings, session " + std::to_string(s));
            EXPECT_EQ(GameDirector::GreetingIndex(s, c.greetings), c.sessions[s - 1]);
            // A new world for each session shows that the choice depends on the stored session
            // count alone and not on greetings played earlier.
            OracleHub w(c.greetings);
            w.Main()->data->sessions = s;
            w.director->SpawnCharactersInZuraz();
            w.director->PlayZuvirIntroduction();
            EXPECT_EQ(w.Shown(), kGreetings[c.sessions[s - 1]]);
            ASSERT_NE(w.dialogs->currentDialogPortrait.Get(), nullptr);
            EXPECT_EQ(w.dialogs->currentDialogPortrait->title, "Zuvir");
            EXPECT_EQ(w.dialogs->currentLine->orientation, DialogLine::Orientation::Left);
        }
    }
}

TEST(GameDirectorOracle, TheMainPageFollowsTheValidatedGreetingHalfASecondLater) {
    OracleHub w;
    w.Main()->data->sessions = 4;
    w.director->SpawnCharactersInZuraz();
    w.director->PlayZuvirIntroduction();
    // Two seconds is well beyond the half second that leads to the main page, so a greeting that
    // did not hold the flow back would show up here.
    w.sw.w.StepSeconds(2);
    EXPECT_EQ(w.game->state(), GameState::Startup) << "the greeting waits for the player";
    EXPECT_FALSE(w.MainPageShown());
    w.ValidateTwice();
    w.sw.w.Step();
    EXPECT_EQ(w.game->state(), GameState::Menu);
    EXPECT_EQ(w.dialogs->currentDialogPortrait.Get(), nullptr) << "closed";
    w.sw.w.StepSeconds(0.6);
    EXPECT_TRUE(w.MainPageShown());
}

// Nothing to say: the main page follows at once.
TEST(GameDirectorOracle, WithoutGreetingsAnOracleOrACutscenePlayerTheMenuFollowsAtOnce) {
    // The defaults describe an oracle that would greet: three lines and session 3, past the
    // introduction. Each row changes what is needed to silence it. Rows are filled by position, so
    // a new field belongs at the end.
    struct Case {
        const char* name;
        int greetings = 3;
        int sessions = 3;
        bool owedCutscene = false;
        bool hidden = false;
        bool noDialogs = false;
        const char* introduction = "";
    };
    const Case cases[] = {
        {"no greetings", 0},
        {"a cutscene owed by the last run", 3, 3, true},
        {"the oracle hidden", 3, 3, false, true},
        {"no dialogue manager", 3, 3, false, false, true},
        {"an introduction at the first session, no cutscene player", 3, 1, false, false, false, "ZuvirIntroduction"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OracleHub w(c.greetings);
        w.Main()->data->sessions = c.sessions;
        if (c.hidden) w.parameters->oracle = GameParameters::PreviewState::Hidden;
        // From here on w.dialogs points to a destroyed object, hence the noDialogs test before it
        // is read again below.
        if (c.noDialogs) w.world.Destroy(w.dialogs->GetObject());
        OracleHub::Interactions(w.zuvir)->introductionCutscene = c.introduction;
        if (c.owedCutscene) {
            GameRun& run = w.Run();
            run.id = 6352885;
            // Only the flag is set, with no cutscene name. The flag by itself is enough to replace
            // the greeting.
            run.GetStats()->shouldPlayZurazCutscene = true;
        }
        // Lets the world advance after the Destroy above, before the director looks for a dialogue
        // manager.
        w.sw.w.Step();
        w.director->SpawnCharactersInZuraz();
        // Compares both ways: the oracle must be missing in the hidden row and present in all the
        // others.
        EXPECT_EQ(w.director->oracle.Get() == nullptr, c.hidden);
        w.director->PlayZuvirIntroduction();
        if (!c.noDialogs) EXPECT_EQ(w.dialogs->currentDialogPortrait.Get(), nullptr) << "nothing said";
        w.sw.w.Step();
        EXPECT_EQ(w.game->state(), GameState::Menu);
        w.sw.w.StepSeconds(0.6);
        EXPECT_TRUE(w.MainPageShown());
    }
}

// The introduction is for the first session only; an oracle without one greets.
TEST(GameDirectorOracle, TheIntroductionPlaysAtTheFirstSessionOnlyElseTheGreeting) {
    // Sessions 0 and 1 both count as the first. The last row has no introduction to play, so
    // session 1 falls through to greeting index (1 - 1) mod 2 = 0.
    struct Case {
        int sessions;
        const char* introduction;
        bool greets;
    };
    for (const Case& c : {Case{0, "ZuvirIntroduction", false}, Case{1, "ZuvirIntroduction", false}, Case{2, "ZuvirIntroduction", true},
                          Case{1, "", true}}) {
        SCOPED_TRACE(std::to_string(c.sessions) + " sessions, introduction \"" + c.introduction + "\"");
        OracleHub w;
        w.Main()->data->sessions = c.sessions;
        OracleHub::Interactions(w.zuvir)->introductionCutscene = c.introduction;
        w.director->SpawnCharactersInZuraz();
        w.director->PlayZuvirIntroduction();
        EXPECT_EQ(w.dialogs->currentDialogPortrait.Get() != nullptr, c.greets);
        EXPECT_EQ(w.sw.w.log.Contains("no cutscene \"ZuvirIntroduction\""), false) << "no cutscene player at all";
    }
}

// With a cutscene player the first session's introduction plays in
// Cutscene, and its end brings the menu; Reset afterwards hides the shrine
// object but lets a playing cutscene go on.
TEST(GameDirectorOracle, TheIntroductionCutscenePlaysThenTheMenuAndResetLetsACutsceneGoOn) {
    OracleHub w;
    engine::Object* o = w.world.CreateObject("CutscenePlayer");
    auto* animator = o->AddComponent<engine::Animator>();
    animator->SetController(CutsceneController());
    auto* cutscenes = o->AddComponent<CutscenesDirector>();
    cutscenes->animator = animator;
    cutscenes->shrinePurification = w.world.CreateObject("Shrine");
    w.Main()->data->sessions = 1;
    OracleHub::Interactions(w.zuvir)->introductionCutscene = "TestClip";
    w.director->SpawnCharactersInZuraz();
    w.director->PlayZuvirIntroduction();
    EXPECT_TRUE(cutscenes->IsPlaying());
    EXPECT_EQ(cutscenes->animationToPlay, "TestClip");
    EXPECT_EQ(w.dialogs->currentDialogPortrait.Get(), nullptr) << "no greeting";
    // The cutscene is already playing before this step, but the game state is read only after it.
    w.sw.w.Step();
    EXPECT_EQ(w.game->state(), GameState::Cutscene);
    w.sw.w.StepSeconds(1.1);
    EXPECT_FALSE(cutscenes->IsPlaying());
    EXPECT_EQ(w.game->state(), GameState::Menu);
    EXPECT_FALSE(cutscenes->shrinePurification->ActiveSelf()) << "the main page resets the cutscene player";

    int ended = 0;
    // The main page has hidden the object by now, so it is shown again; otherwise the check after
    // Reset would pass without Reset doing anything.
    cutscenes->shrinePurification->SetActive(true);
    ASSERT_TRUE(cutscenes->PlayAnimation("TestClip", [&] { ++ended; }));
    cutscenes->Reset();
    EXPECT_FALSE(cutscenes->shrinePurification->ActiveSelf());
    EXPECT_TRUE(cutscenes->IsPlaying());
    w.sw.w.StepSeconds(1.1);
    // The callback given to PlayAnimation survives Reset and runs once, at the clip's own end.
    EXPECT_EQ(ended, 1);
}

// Veruvi waits behind memory 480001: locked, only the oracle stands in the
// hub; unlocked, both, each on its own point, and placing them again
// replaces the ones placed before.
TEST(GameDirectorOracle, TheSecondCharacterStandsInTheHubOnceItsItemIsUnlocked) {
    OracleHub w;
    // The item must be listed before the characters are placed. An unlisted id also keeps Veruvi
    // away, and the locked case would then pass for the wrong reason.
    auto memory = std::make_shared<TaleUpgrade>();
    memory->id = 480001;
    UpgradesList::Add(memory);
    w.director->SpawnCharactersInZuraz();
    Entity* oracle = w.director->oracle.Get();
    ASSERT_NE(oracle, nullptr);
    EXPECT_EQ(w.director->characters[0].entity.Get(), oracle);
    EXPECT_EQ(oracle->GetTransform().Position().x, -3) << "on the oracle's point only";
    EXPECT_FALSE(oracle->IsFacingLeft());
    EXPECT_EQ(w.director->characters[1].entity.Get(), nullptr) << "locked";

    // Unlocking alone places nobody; the next SpawnCharactersInZuraz call reads the profile again.
    w.Main()->data->UnlockUpgrade(memory.get());
    w.director->SpawnCharactersInZuraz();
    Entity* veruvi = w.director->characters[1].entity.Get();
    ASSERT_NE(veruvi, nullptr);
    EXPECT_EQ(veruvi->GetTransform().Position().x, 3);
    ASSERT_NE(w.director->oracle.Get(), nullptr);
    EXPECT_TRUE(w.director->oracle->GetObject()->ActiveInHierarchy());
    // Counts active objects whose name begins with "Zuvir". Inactive ones are left out, so an
    // oracle returned to its pool does not count, while one left standing from the first placement
    // would make this 2.
    int live = 0;
    for (Entity* e : w.world.FindObjectsOfType<Entity>())
        if (e->GetObject()->name.rfind("Zuvir", 0) == 0 && e->GetObject()->ActiveInHierarchy()) ++live;
    EXPECT_EQ(live, 1) << "the oracle placed before went back to its pool";
}

// SpawnCharactersInZuraz is called by hand only for the first placement. After the run
// GoBackToMainMenu has to bring the characters back itself, reading the unlocks made in the
// meantime.
TEST(GameDirectorOracle, TheWayBackToTheHubPlacesItsCharactersAgain) {
    OracleHub w;
    auto memory = std::make_shared<TaleUpgrade>();
    memory->id = 480001;
    UpgradesList::Add(memory);
    w.director->SpawnCharactersInZuraz();
    ASSERT_EQ(w.director->characters[1].entity.Get(), nullptr) << "locked when the run began";
    w.Main()->data->UnlockUpgrade(memory.get());  // during the run
    w.game->SetState(GameState::GameOver);
    w.director->GoBackToMainMenu();
    w.sw.w.StepSeconds(1.5);
    Entity* veruvi = w.director->characters[1].entity.Get();
    ASSERT_NE(veruvi, nullptr) << "there as soon as the hub is back";
    EXPECT_TRUE(veruvi->GetObject()->ActiveInHierarchy());
    ASSERT_NE(w.director->oracle.Get(), nullptr);
    EXPECT_TRUE(w.director->oracle->GetObject()->ActiveInHierarchy());
}

// Nothing is added to UpgradesList here. An unknown id is handled like a locked one, with a log
// line naming it and no character placed.
TEST(GameDirectorOracle, AnItemNoTableListsKeepsItsCharacterAway) {
    OracleHub w;
    w.director->SpawnCharactersInZuraz();
    EXPECT_EQ(w.director->characters[1].entity.Get(), nullptr);
    EXPECT_TRUE(w.sw.w.log.Contains("GameDirector: no item 480001"));
}

// Small talk: lines in turn, the last one raising onSmalltalk, then the
// callback; a character without small talks calls back at once.
TEST(GameDirectorOracle, SmallTalkShowsTheNextLineAndACharacterWithoutAnyCallsBackAtOnce) {
    OracleHub w;
    w.director->SpawnCharactersInZuraz();
    Entity* oracle = w.director->oracle.Get();
    ASSERT_NE(oracle, nullptr);
    std::vector<Entity*> talked;
    w.director->onSmalltalk.Add(nullptr, "talked", [&](Entity* e) { talked.push_back(e); });
    int calls = 0;
    w.director->PlayNextDialog(oracle, [&] { ++calls; });
    const LocalizedTextKey first = w.Shown();
    EXPECT_NE(first, LocalizedTextKey::_Empty);
    w.ValidateTwice();
    EXPECT_EQ(calls, 1);
    w.director->PlayNextDialog(oracle, [&] { ++calls; });
    // This second line is never validated, so its callback does not run and calls stays at 1.
    EXPECT_NE(w.Shown(), first) << "the next line";
    // The test does not fix which line comes first. Whichever of the two is the last, the event
    // has been raised once by now, even with the second line still open.
    EXPECT_EQ(talked.size(), 1u) << "one of the two lines is the last";

    // Both the prefab and the placed oracle are emptied, so the result does not depend on which of
    // the two lists is read.
    OracleHub::Interactions(w.zuvir)->smallTalks.clear();
    oracle->GetObject()->GetComponent<ZuvirInteractions>()->smallTalks.clear();
    w.director->PlayNextDialog(oracle, [&] { ++calls; });
    // One call came from the validated line and one from this request.
    EXPECT_EQ(calls, 2) << "nothing to say: called back at once";
    // A null character is treated like one with nothing to say: the callback still runs, so a
    // caller waiting for it is not left hanging.
    w.director->PlayNextDialog(nullptr, [&] { ++calls; });
    EXPECT_EQ(calls, 3);
}

// The intro video, with the null player and a 240-frame clip: played at the
// first session of a locked menu with its skip disabled, its end reported
// once at the cut frame, then the glide and the flight out; a skip lands
// on the hub without the glide.
struct IntroVideoHub : OracleHub {
    VideoManager* videos = world.CreateObject("Videos")->AddComponent<VideoManager>();
    int ends = 0;

    IntroVideoHub() {
        SpawnPoint* gate = Point("Gate", SpawnPoint::Type::Any, SpawnPoint::Side::Any, {0, 0, 0});
        gate->GetObject()->tag = "Portal";
        // Without this tag limit a hub character could be placed on the gate's point.
        gate->waypoint->allowedTags = {"Player"};
        level->spawnPoints.emplace_back(gate);
        director->emptyLevel = destination;
        director->cameraIntroDuration = 1;
        // 240 frames at 24 per second last 10 s. The cut at frame 220 falls at 220 / 24, about
        // 9.17 s, so the end is reported before the clip runs out.
        director->introVideo = Video{"IntroVideo", 240, 24};
        director->introCutAtFrame = 220;
        parameters->introVideo = GameParameters::PreviewState::Normal;
        parameters->preventFirstIntroSkip = true;
        OracleHub::Interactions(zuvir)->greetings.clear();  // straight to the menu after the intro
        videos->onVideoEnd.Add(nullptr, "ends", [this](const Video*) { ++ends; });
        GameParameters::isDebugBuild = false;
    }
};

TEST(GameDirectorOracle, TheIntroVideoPlaysToItsCutFrameThenTheHubIntroFollows) {
    IntroVideoHub w;
    w.Main()->data->sessions = 1;
    w.director->FadeOutLogoAndPlayIntroCutscene();
    ASSERT_TRUE(w.videos->video.has_value());
    EXPECT_EQ(w.videos->video->clip, "IntroVideo");
    EXPECT_TRUE(w.videos->skipDisabled) << "the first session watches it";
    w.sw.w.StepSeconds(9);  // frame 216
    EXPECT_EQ(w.ends, 0);
    // 9.25 s is frame 222, two past the cut.
    w.sw.w.StepSeconds(0.25);  // past frame 220
    EXPECT_EQ(w.ends, 1);
    // Now 11.25 s in, beyond the clip's 10 s, where a second end would be counted if the cut had
    // not stopped the reporting.
    w.sw.w.StepSeconds(2);  // the clip's own end comes and goes
    EXPECT_EQ(w.ends, 1) << "the end is reported once";
    w.sw.w.StepSeconds(3);  // the glide, the flight out
    EXPECT_NE(w.Main()->entity.Get(), nullptr);
    w.sw.w.StepSeconds(4);
    EXPECT_EQ(w.game->state(), GameState::Menu);
}

TEST(GameDirectorOracle, ASkippedIntroVideoLandsOnTheHubWithoutTheGlide) {
    IntroVideoHub w;
    w.Main()->data->sessions = 2;
    w.director->FadeOutLogoAndPlayIntroCutscene();
    EXPECT_FALSE(w.videos->skipDisabled) << "a later session may skip";
    w.sw.w.StepSeconds(1);
    w.videos->OnSkipButtonPressed(nullptr);
    // The skip reports the end at once, with no step in between.
    EXPECT_EQ(w.ends, 1);
    // The wait and the flight take 1.5 s, leaving 0.4 s for the landing. The glide would add
    // cameraIntroDuration, 1 s, and the player would not be out before 2.5 s.
    w.sw.w.StepSeconds(1.9);  // 0.5 s, the flight (1 s) and the landing
    EXPECT_NE(w.Main()->entity.Get(), nullptr) << "no glide first";
}

// Each pass removes one condition from a setup that otherwise plays the video at session 1, then
// checks that the question and the actual intro agree.
TEST(GameDirectorOracle, NoIntroVideoOnceTheMenuIsUnlockedOrWithoutOne) {
    for (bool unlocked : {true, false}) {
        SCOPED_TRACE(unlocked ? "menu unlocked" : "no video set");
        IntroVideoHub w;
        w.Main()->data->sessions = 1;
        if (unlocked) w.Main()->data->MenuIsUnlocked(true);
        else w.director->introVideo = Video{};
        EXPECT_FALSE(w.director->IntroVideoShouldBeDisplayed());
        w.director->FadeOutLogoAndPlayIntroCutscene();
        EXPECT_FALSE(w.videos->video.has_value());
    }
}

}  // namespace
}  // namespace morvex::test
