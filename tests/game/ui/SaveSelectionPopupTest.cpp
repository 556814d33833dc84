/*
 * Drives the save selection popup through its buttons and checks the result in its widgets, in
 * SaveSystem and in the settings store. A fixture builds the popup and its two confirmations by
 * hand, inactive, with the links that content would set. The tests first make profiles with
 * MakeSlots, then call Open, then press buttons; each close of the popup adds a word to the
 * fixture's results. The profile list, the loaded profile and the clock override are static state
 * of the game, not members of the fixture.
 */
#include <gtest/gtest.h>

#include "engine/render/TextMesh.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/ProfileEnvironment.h"
#include "game/core/SaveSystem.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/ui/LocalizationData.h"
#include "game/ui/MenuSimpleButton.h"
#include "game/ui/SaveSelectionPopup.h"
#include "game/ui/SaveSlotButton.h"
#include "tests/support/TestWorld.h"

namespace morvex {
namespace {

// The popup as content would build it: three slot buttons with their texts
// and delete buttons, the arrows, the new-slot and cancel buttons, and the two
// delete confirmations with their validate and cancel buttons.
struct PopupFixture {
    // Declared first because the initialiser of the next member already creates an object in this
    // world.
    engine::test::TestWorld w;
    // MakeSlots writes the play time through this manager's main player.
    PlayerManager* roster = w.world.CreateObject("Players")->AddComponent<PlayerManager>();
    SaveSelectionPopup* popup = nullptr;
    MenuSimpleButton *left = nullptr, *right = nullptr, *fresh = nullptr, *cancel = nullptr;
    DialogWindow *first = nullptr, *second = nullptr;
    std::vector<SaveSlotButton*> slots;
    // One entry for each close of the popup, in order: "success" or "failure". An open popup has
    // added nothing yet.
    std::vector<std::string> results;

    MenuSimpleButton* Button(engine::Object& parent, const char* name, SimpleMenu* page) {
        auto* b = w.world.CreateChild(parent, name)->AddComponent<MenuSimpleButton>();
        b->menu = page;
        return b;
    }
    engine::Ref<engine::TextMesh> Text(engine::Object& parent, const char* name) {
        return w.world.CreateChild(parent, name)->AddComponent<engine::TextMesh>();
    }
    // The two buttons get the confirmation as their menu, not the popup, so pressing them answers
    // this dialog. It starts inactive, as a dialog not yet asked for.
    DialogWindow* Confirmation(const char* name) {
        engine::Object* o = w.world.CreateObject(name);
        auto* d = o->AddComponent<DialogWindow>();
        d->validateButton = Button(*o, "Validate", d);
        d->cancelButton = Button(*o, "Cancel", d);
        o->SetActive(false);
        return d;
    }

    PopupFixture() {
        engine::Object* root = w.world.CreateObject("SaveSelection");
        popup = root->AddComponent<SaveSelectionPopup>();
        left = Button(*root, "Left", popup);
        right = Button(*root, "Right", popup);
        fresh = Button(*root, "NewSlot", popup);
        cancel = Button(*root, "Back", popup);
        popup->leftButton = left;
        popup->rightButton = right;
        popup->newSlotButton = fresh;
        popup->cancelButton = cancel;
        for (int i = 0; i < 3; ++i) {
            engine::Object* o = w.world.CreateChild(*root, "Slot" + std::to_string(i));
            auto* slot = o->AddComponent<SaveSlotButton>();
            slot->menu = popup;
            slot->saveSlot = Text(*o, "Title");
            slot->lastDate = Text(*o, "Date");
            slot->playTime = Text(*o, "PlayTime");
            slot->gameProgression = Text(*o, "Progression");
            // The lists refer to the same text meshes as the named fields, so a change made
            // through a list shows on the slot's own texts.
            slot->listOfText = {slot->saveSlot, slot->lastDate, slot->playTime, slot->gameProgression};
            slot->redTexts = {slot->saveSlot};
            slot->SaveSlotText = TranslatedText(LocalizedTextKey::Popup_SaveSelection_Slot_Titlte);
            slot->LastSaveText = TranslatedText(LocalizedTextKey::Popup_SaveSelection_Slot_LastSaveSlot);
            slot->deleteButton = Button(*o, "DeleteButton", popup);
            // Both lists are filled in the same order, so slots[i] in a test is the popup's button
            // i.
            popup->SlotsButton.push_back(slot);
            slots.push_back(slot);
        }
        first = Confirmation("DeleteFirst");
        second = Confirmation("DeleteSecond");
        popup->PopupDeleteSaveFirst = first;
        popup->PopupDeleteSaveSecond = second;
        // Left inactive at the end, so that a test can make its profiles before the popup is
        // opened.
        root->SetActive(false);
    }

    // Slots made as the game makes them, the first one saved first.
    void MakeSlots(int count) {
        for (int i = 0; i < count; ++i) {
            // The number reads as year, month, day, hour, minute, second, so adding 100 moves the
            // minute: i = 1 gives 10:01:00. This holds up to i = 59; one more would give a minute
            // of 60.
            ProfileEnvironment::localNowOverride = 20260101100000 + i * 100;  // a minute apart
            SaveSystem::CreateNewProfiles();
            // Goes to the main player's data right after the profile is made: 60 s for the first
            // slot, 120 s for the second.
            roster->mainPlayer->data->lifeTime = 60.0f * (i + 1);
        }
    }
    // The callback captures the fixture, so the fixture has to outlive any close of the popup.
    void Open() {
        popup->OpenDialog([this](DialogWindow*, bool ok) { results.push_back(ok ? "success" : "failure"); });
    }
    // Returns the list index each visible button stands for, not the button's position: on the
    // second page the three buttons give 3, 4, 5.
    std::vector<int> Shown() const {
        std::vector<int> out;
        for (SaveSlotButton* s : slots)
            if (s->IsShown()) out.push_back(s->index);
        return out;
    }
};

TEST(SaveSelectionPopupTest, SevenSlotsOnThreeButtonsPageByPage) {
    PopupFixture f;
    f.MakeSlots(7);
    f.Open();
    // Rounded up to whole pages: seven slots on three buttons take three pages, and 3 * 3 = 9,
    // though the last page shows only slot 6.
    EXPECT_EQ(f.popup->maxIndex, 9);
    struct Page {
        int start;
        std::vector<int> shown;
        bool left, right;
    };
    const Page pages[] = {{0, {0, 1, 2}, false, true}, {3, {3, 4, 5}, true, true}, {6, {6}, true, false}};
    for (const Page& p : pages) {
        SCOPED_TRACE(p.start);
        EXPECT_EQ(f.popup->currentIndex, p.start);
        EXPECT_EQ(f.Shown(), p.shown);
        EXPECT_EQ(f.left->IsShown(), p.left);
        EXPECT_EQ(f.right->IsShown(), p.right);
        // Pressed only where a next page exists, so the loop ends on the page starting at 6 and
        // the left press after it leads back to 3.
        if (p.right) f.right->Press();
    }
    f.left->Press();
    EXPECT_EQ(f.popup->currentIndex, 3);
}

TEST(SaveSelectionPopupTest, TheLastLoadedSlotFirstThenTheMostRecentlySaved) {
    PopupFixture f;
    f.MakeSlots(4);
    // The player last chose the second slot made.
    std::string chosen = SaveSystem::profileInfoList[1].userID;
    // Stored before Open, since the order is checked right after it.
    engine::SettingsStore::SetString("LastLoadUserID", chosen);
    f.Open();
    ASSERT_EQ(f.popup->profileInfos.size(), 4u);
    // The expected order in terms of creation is 1, 3, 2, 0: the chosen slot first, then the
    // others from newest to oldest. Without the chosen one it would be hard to tell the two rules
    // apart.
    EXPECT_EQ(f.popup->profileInfos[0].userID, chosen);
    EXPECT_EQ(f.popup->profileInfos[1].userID, SaveSystem::profileInfoList[3].userID);
    EXPECT_EQ(f.popup->profileInfos[2].userID, SaveSystem::profileInfoList[2].userID);
    EXPECT_EQ(f.popup->profileInfos[3].userID, SaveSystem::profileInfoList[0].userID);
    EXPECT_TRUE(f.slots[0]->IsFocused()) << "slot 0 takes the focus";
    EXPECT_TRUE(f.w.log.Contains("DisplayDebugProfilListInfo"));
}

TEST(SaveSelectionPopupTest, SlotTextsInTwoCultures) {
    PopupFixture f;
    f.MakeSlots(2);
    struct Case {
        const char* name;
        AvailableLanguage language;
        const char* date;
        const char* playTime;
    };
    const Case cases[] = {
        {"English", AvailableLanguage::English, "1/1/2026 10:01:00 AM", "0H 02M"},
        {"German", AvailableLanguage::German, "01.01.2026 10:01:00", "0:02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Changed while the popup is closed, so the texts are checked as the next Open writes
        // them.
        LocalizationData::Entity()->ChangeLanguage(c.language);
        f.Open();
        // Slot 0 shows the second profile made: i = 1 was saved at 10:01:00 and has 60 * 2 = 120 s
        // of play time, hence two minutes.
        EXPECT_EQ(f.slots[0]->lastDate->text, c.date);
        EXPECT_EQ(f.slots[0]->playTime->text, c.playTime);
        // Only the percent sign is checked here, as the number depends on the profile's progress.
        EXPECT_EQ(f.slots[0]->gameProgression->text.back(), '%');
        // Closes the popup for the next language and adds a "failure". Two rounds give the two
        // entries expected at the end; the third Open is never closed and adds none.
        f.cancel->Press();
    }
    LocalizationData::Entity()->ChangeLanguage(AvailableLanguage::English);
    f.Open();
    EXPECT_EQ(f.slots[0]->saveSlot->text, "Last save");
    EXPECT_EQ(f.slots[1]->saveSlot->text, "Save 2") << "the second slot of the list";
    EXPECT_EQ(f.results, (std::vector<std::string>{"failure", "failure"}));
}

TEST(SaveSelectionPopupTest, ChoosingOrCreatingCloseWithSuccess) {
    PopupFixture f;
    f.MakeSlots(3);
    f.Open();
    // Copied as a string, so the comparison does not depend on what the press does to the popup's
    // list.
    std::string wanted = f.popup->profileInfos[2].userID;
    f.slots[2]->Press();
    EXPECT_EQ(SaveSystem::CurrentLoadedProfil.userID, wanted);
    EXPECT_EQ(engine::SettingsStore::GetString("LastLoadUserID"), wanted);
    EXPECT_FALSE(f.popup->IsDisplayed());
    // The same popup is opened a second time, which also shows that it can be reused after a
    // close.
    f.Open();
    f.fresh->Press();
    EXPECT_EQ(SaveSystem::profileInfoList.size(), 4u);
    EXPECT_EQ(f.results, (std::vector<std::string>{"success", "success"}));
}

TEST(SaveSelectionPopupTest, DeletingTakesTwoConfirmationsAndReallyDeletes) {
    PopupFixture f;
    f.MakeSlots(3);
    f.Open();
    const std::string victim = f.popup->profileInfos[1].userID;
    // The slot must not be the loaded one: deleting the loaded slot closes the popup, while this
    // test expects it to stay open.
    ASSERT_NE(victim, SaveSystem::CurrentLoadedProfil.userID);

    // The second answer is not used when the first is a cancel, because the second question is
    // then never shown.
    struct Step {
        const char* name;
        bool firstAnswer;
        bool secondAnswer;
        size_t slotsAfter;
    };
    const Step steps[] = {
        {"cancelled at the first question", false, true, 3},
        {"cancelled at the second question", true, false, 3},
        {"confirmed twice", true, true, 2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Focused before each round, so that a cancel at the first question has a slot to give the
        // focus back to.
        f.slots[1]->Focus();
        f.slots[1]->deleteButton->Press();
        ASSERT_TRUE(f.first->IsDisplayed());
        (s.firstAnswer ? f.first->validateButton : f.first->cancelButton)->Press();
        EXPECT_FALSE(f.first->IsDisplayed());
        if (s.firstAnswer) {
            ASSERT_TRUE(f.second->IsDisplayed());
            (s.secondAnswer ? f.second->validateButton : f.second->cancelButton)->Press();
        } else {
            EXPECT_FALSE(f.second->IsDisplayed());
            EXPECT_TRUE(f.slots[1]->IsFocused()) << "the focus comes back";
        }
        // Both lists are compared, the saved one and the popup's own copy, so a deletion that
        // reaches just one of them fails.
        EXPECT_EQ(SaveSystem::profileInfoList.size(), s.slotsAfter);
        EXPECT_EQ(f.popup->profileInfos.size(), s.slotsAfter);
    }
    for (auto& slot : f.popup->profileInfos) EXPECT_NE(slot.userID, victim);
    // The two slots left close up to indexes 0 and 1, and the third button is hidden.
    EXPECT_EQ(f.Shown(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(f.popup->IsDisplayed()) << "another slot: the popup stays open";
    EXPECT_TRUE(f.results.empty());
    // The stored list is searched as raw text, so the deleted id must be gone from the settings
    // too, not just from memory.
    std::string stored = engine::SettingsStore::GetString(SaveSystem::PROFIL_LOCAL_LIST_KEY);
    EXPECT_EQ(stored.find(victim), std::string::npos);
}

TEST(SaveSelectionPopupTest, DeletingTheCurrentSlotStartsANewOneAndCloses) {
    PopupFixture f;
    f.MakeSlots(2);
    f.Open();
    const std::string current = SaveSystem::CurrentLoadedProfil.userID;
    // There are just two slots, so if the loaded one is not first it is second.
    int at = f.popup->profileInfos[0].userID == current ? 0 : 1;
    // The console delete button stands on the popup's root and not inside a slot, so the slot to
    // delete comes from this field.
    f.popup->lastFocusedSlotButton = f.slots[at];
    MenuSimpleButton* consoleDelete = f.Button(*f.popup->GetObject(), "ConsoleDelete", f.popup);
    f.popup->deleteButtonConsole = consoleDelete;
    consoleDelete->Press();
    f.first->validateButton->Press();
    f.second->validateButton->Press();
    EXPECT_EQ(f.results, std::vector<std::string>{"success"});
    EXPECT_FALSE(f.popup->IsDisplayed());
    // 2 - 1 + 1 leaves the count where it was, so the ids checked below are what proves the
    // deletion.
    ASSERT_EQ(SaveSystem::profileInfoList.size(), 2u) << "one deleted, one new";
    for (auto& slot : SaveSystem::profileInfoList) EXPECT_NE(slot.userID, current);
    EXPECT_NE(SaveSystem::CurrentLoadedProfil.userID, current);
}

}  // namespace
}  // namespace morvex
