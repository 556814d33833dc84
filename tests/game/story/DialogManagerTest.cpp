// Portrait dialogue: the window of the line's side titled with the speaker,
// the typewriter, validation (complete the line, then call back), window
// reuse, and ClearLastDialog with and without the saved state.

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "game/actors/Entity.h"
#include "game/actors/EntityVariantsList.h"
#include "game/core/GameManager.h"
#include "game/runs/SpawnManager.h"
#include "game/ui/TranslatedText.h"
#include "tests/game/story/PortraitPopups.h"
#include "tests/support/TestWorld.h"

namespace morvex::test {
namespace {

// A world with a game manager and a dialogue manager built on the two portrait templates. w is
// declared first because the other members are created inside it.
struct DialogWorld {
    engine::test::TestWorld w;
    GameManager* game = w.world.CreateObject("GameManager")->AddComponent<GameManager>();
    DialogManager* dialogs = MakeDialogManager(w.world);

    // Builds a line without a portrait, which suits the tests that look only at windows, text and
    // state.
    static DialogLine Line(DialogLine::Orientation side, const std::string& speaker, LocalizedTextKey key) {
        return DialogLine(side, speaker, TranslatedText(key), nullptr);
    }
};

TEST(DialogManager, TheLineShowsInItsSidesWindowTitledWithTheSpeakerAndCallsBackOnceValidatedFullyShown) {
    struct Case {
        const char* name;
        DialogLine::Orientation side;
        const char* window;
    };
    for (const Case& c : {Case{"left", DialogLine::Orientation::Left, "DialogPortraitLeft"},
                          Case{"right", DialogLine::Orientation::Right, "DialogPortraitRight"}}) {
        SCOPED_TRACE(c.name);
        // Each side gets a fresh world, so no window is left over that the second pass could
        // reuse.
        DialogWorld d;
        int calls = 0;
        DialogPortraitPopup* window =
            d.dialogs->DisplayDialogPortrait(DialogWorld::Line(c.side, "Zuvir", LocalizedTextKey::Dialogue_GameReturn_1), [&] { ++calls; });
        ASSERT_NE(window, nullptr);
        // The templates are inactive and must stay untouched for later lines, so the window has to
        // be a different object from both. Its name still tells which one it was copied from.
        EXPECT_NE(window, d.dialogs->leftDialogPortrait.Get());
        EXPECT_NE(window, d.dialogs->rightDialogPortrait.Get());
        EXPECT_EQ(window->GetObject()->name, c.window) << "a copy of that side's template";
        EXPECT_TRUE(window->GetObject()->ActiveInHierarchy());
        EXPECT_EQ(d.dialogs->currentDialogPortrait.Get(), window);
        EXPECT_TRUE(d.dialogs->IsDisplayingDialog());
        EXPECT_EQ(window->title, "Zuvir");
        EXPECT_EQ(window->titleMesh->text, "Zuvir");
        DialogBox* box = window->dialogBox.Get();
        EXPECT_EQ(box->text, TranslatedText(LocalizedTextKey::Dialogue_GameReturn_1).ToString());
        EXPECT_FALSE(box->FullTextIsDisplayed()) << "typing";

        // The press reaches the window through the button's menu link and its "Validate" input
        // name. While the line is still typing, it is spent on completing the text, so the
        // callback count stays at 0.
        window->validateButton->Press();
        EXPECT_TRUE(box->FullTextIsDisplayed()) << "the first press completes the line";
        EXPECT_EQ(calls, 0);
        // Called directly this time; with the text complete, the same action now runs the
        // callback.
        window->Validate();
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(window->GetObject()->ActiveInHierarchy()) << "the dialogue closes the window itself";
    }
}

// The window is kept when both side and speaker match the previous line. Here the speaker never
// changes, so the third line shows that a change of side alone is enough to open another window.
TEST(DialogManager, OneSpeakerOnOneSideKeepsItsWindowAnotherSideOpensTheOther) {
    DialogWorld d;
    DialogPortraitPopup* first =
        d.dialogs->DisplayDialogPortrait(DialogWorld::Line(DialogLine::Orientation::Left, "Zuvir", LocalizedTextKey::Dialogue_GameReturn_1), nullptr);
    DialogPortraitPopup* again =
        d.dialogs->DisplayDialogPortrait(DialogWorld::Line(DialogLine::Orientation::Left, "Zuvir", LocalizedTextKey::Dialogue_GameReturn_2), nullptr);
    EXPECT_EQ(again, first);
    // The same window is returned, so the current line is what proves that the second text took
    // over from the first.
    EXPECT_EQ(d.dialogs->currentLine->text, LocalizedTextKey::Dialogue_GameReturn_2);
    // The reference is taken while the left window is alive and turns empty once that object is
    // destroyed. The raw pointer could not be tested for this afterwards.
    engine::Ref<DialogPortraitPopup> left(first);
    DialogPortraitPopup* right =
        d.dialogs->DisplayDialogPortrait(DialogWorld::Line(DialogLine::Orientation::Right, "Zuvir", LocalizedTextKey::Dialogue_GameReturn_3), nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->GetObject()->name, "DialogPortraitRight");
    d.w.Step();
    EXPECT_FALSE(left) << "the left window went";
}

// A speaker of the catalogue: titled with its display name, the emphasis in
// its identity colour, the portrait in the present body's material while it
// stands in the world, the astral one otherwise; the portrait copy sits on
// the window's icon, which hides.
TEST(DialogManager, ASpeakerOfTheCatalogueShowsItsNameColourAndPresence) {
    // The speaker is in the catalogue in both passes; what differs is whether it is also among the
    // spawned entities, and that alone must select the material.
    for (bool present : {true, false}) {
        SCOPED_TRACE(present ? "in the world" : "away");
        DialogWorld d;
        // Two separate empty materials are enough, since the checks below compare which object is
        // used and not what it contains.
        d.dialogs->normalBody = std::make_shared<engine::Material>();
        d.dialogs->astralBody = std::make_shared<engine::Material>();
        auto* spawns = d.w.world.CreateObject("Spawns")->AddComponent<SpawnManager>();
        engine::Object* model = d.w.world.CreateObject("Veruvi");
        auto* speaker = model->AddComponent<Entity>();
        speaker->codeName = "Veruvi";
        speaker->displayName = TranslatedText(LocalizedTextKey::Names_Veruvi_Illusionnist);
        speaker->idColor = {0.6f, 0.2f, 1, 1};
        // This list is static and outlives the world, so each pass replaces it with its own
        // speaker instead of adding to it.
        EntityVariantsList::entities = {engine::Ref<Entity>(speaker)};
        if (present) spawns->spawnedEntities.emplace_back(speaker);
        engine::Object* portrait = d.w.world.CreateObject("VeruviPortrait");
        // An inactive template lets the later check prove that the copy is switched on explicitly.
        portrait->SetActive(false);
        portrait->AddComponent<engine::SpriteRenderer>();

        DialogLine line(DialogLine::Orientation::Right, "Veruvi", TranslatedText(LocalizedTextKey::Dialogue_CinematicCluster_VeruviA), portrait);
        DialogPortraitPopup* window = d.dialogs->DisplayDialogPortrait(line, nullptr);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->title, TranslatedText(LocalizedTextKey::Names_Veruvi_Illusionnist).ToString()) << "the display name";
        // Guards against falling back to the code name, which the line itself carries as its
        // speaker.
        EXPECT_NE(window->title, "Veruvi");
        // The line was built without a colour or a material, so both values seen here were filled
        // in from the speaker when the line was displayed.
        EXPECT_EQ(d.dialogs->currentLine->color, speaker->idColor);
        EXPECT_EQ(d.dialogs->currentLine->material, present ? d.dialogs->normalBody : d.dialogs->astralBody);
        engine::Object* copy = d.dialogs->currentPortrait.Get();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->Parent(), window->icon->GetObject());
        EXPECT_TRUE(copy->ActiveInHierarchy()) << "shown, though its template is kept inactive";
        EXPECT_EQ(copy->GetComponent<engine::SpriteRenderer>()->sharedMaterial, d.dialogs->currentLine->material);
        // Only the icon's renderer is turned off. Its object has to stay active, because the
        // portrait copy is its child and would vanish with it.
        EXPECT_FALSE(window->icon->IsEnabled());
    }
}

// Without a callback, validating the complete line closes the window.
TEST(DialogManager, ALineWithoutCallbackClosesOnValidation) {
    DialogWorld d;
    DialogPortraitPopup* window =
        d.dialogs->DisplayDialogPortrait(DialogWorld::Line(DialogLine::Orientation::Left, "Nobody", LocalizedTextKey::Dialogue_GameReturn_1), nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->title, "Nobody") << "a speaker the catalogue does not know keeps the line's name";
    // Validating a line that is still typing would merely complete it, so the text is completed
    // first and the single Validate below is the one that closes.
    window->dialogBox->DisplayFullText();
    window->Validate();
    // Checked without a step in between: the manager lets go of the window during Validate itself.
    EXPECT_EQ(d.dialogs->currentDialogPortrait.Get(), nullptr);
    EXPECT_FALSE(d.dialogs->IsDisplayingDialog());
}

// A queue remembers the state and requests Cutscene; ClearLastDialog closes
// the window and, when asked, requests the remembered state again.
TEST(DialogManager, ClearLastDialogGoesBackToTheSavedStateOnlyWhenAsked) {
    for (bool goBack : {true, false}) {
        SCOPED_TRACE(goBack ? "back to the saved state" : "state kept");
        DialogWorld d;
        d.game->SetState(GameState::Menu);
        // SetState is a request that takes effect in a step. Menu must be in force before the
        // queue starts, or it would not be the state that is remembered.
        d.w.Step();
        d.dialogs->DisplayDialogs({DialogWorld::Line(DialogLine::Orientation::Left, "Zuvir", LocalizedTextKey::Dialogue_GameReturn_1)}, nullptr);
        d.w.Step();
        ASSERT_EQ(d.game->state(), GameState::Cutscene);
        // Held as a reference so that the window's destruction can be seen after the manager has
        // dropped its own link.
        engine::Ref<DialogPortraitPopup> window(d.dialogs->currentDialogPortrait.Get());
        ASSERT_TRUE(window);
        d.dialogs->ClearLastDialog(goBack);
        d.w.Step();
        EXPECT_FALSE(window) << "closed and gone";
        EXPECT_FALSE(d.dialogs->IsDisplayingDialog());
        // With goBack false nothing requests another state, so the game remains in Cutscene and
        // the caller has to move it on.
        EXPECT_EQ(d.game->state(), goBack ? GameState::Menu : GameState::Cutscene);
        d.dialogs->ClearLastDialog(true);  // no window: nothing
    }
}

// A second DisplayDialogs call while a line is showing adds to the running queue instead of
// restarting it. The lines add up, but the callback does not: the queue keeps one, and the later
// call's wins.
TEST(DialogManager, AQueueShowsEachLineInTurnThenRestoresTheStateAndCallsItsLastCallback) {
    DialogWorld d;
    d.game->SetState(GameState::Menu);
    d.w.Step();
    int first = 0, last = 0;
    d.dialogs->DisplayDialogs({DialogWorld::Line(DialogLine::Orientation::Left, "Zuvir", LocalizedTextKey::Dialogue_GameReturn_1)}, [&] { ++first; });
    d.dialogs->DisplayDialogs({DialogWorld::Line(DialogLine::Orientation::Right, "Veruvi", LocalizedTextKey::Dialogue_GameReturn_2)}, [&] { ++last; });
    for (LocalizedTextKey expected : {LocalizedTextKey::Dialogue_GameReturn_1, LocalizedTextKey::Dialogue_GameReturn_2}) {
        ASSERT_TRUE(d.dialogs->currentLine);
        EXPECT_EQ(d.dialogs->currentLine->text, expected);
        d.dialogs->currentDialogPortrait->dialogBox->DisplayFullText();
        // Moves straight on to the next queued line, so the following turn of the loop can check
        // currentLine without a step. After the second line the queue is empty and the callback
        // runs.
        d.dialogs->currentDialogPortrait->Validate();
    }
    // Gives the request for the remembered state a step to take effect before the state is read.
    d.w.Step();
    EXPECT_FALSE(d.dialogs->IsDisplayingDialog());
    EXPECT_EQ(d.game->state(), GameState::Menu);
    EXPECT_EQ(first, 0) << "replaced by the later callback";
    EXPECT_EQ(last, 1);
}

}  // namespace
}  // namespace morvex::test
