/*
 * Keeps a sorted copy of the save profiles and maps a window of it onto a fixed row of slot
 * buttons. UpdateProfilInfoList rebuilds the copy and the paging limit, and UpdateSlot then draws
 * the page starting at `currentIndex`, so the two must run in that order whenever the saves
 * change. Presses page, load, create or start a deletion. A deletion passes through two dialogs,
 * with `deleteIndex` carrying the chosen slot from the first question to the last answer.
 */
#include "game/ui/SaveSelectionPopup.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/ui/MenuSimpleButton.h"
#include "game/ui/SaveSlotButton.h"

namespace morvex {

void SaveSelectionPopup::Describe(engine::TypeBuilder<SaveSelectionPopup>& t) {
    t.Base<DialogWindow>();
    t.Field("leftButton", &SaveSelectionPopup::leftButton);
    t.Field("rightButton", &SaveSelectionPopup::rightButton);
    t.Field("newSlotButton", &SaveSelectionPopup::newSlotButton);
    t.Field("SlotsButton", &SaveSelectionPopup::SlotsButton);
    t.Field("deleteButtonConsole", &SaveSelectionPopup::deleteButtonConsole);
    t.Field("deleteSlot", &SaveSelectionPopup::deleteSlot);
    t.Field("PopupDeleteSaveFirst", &SaveSelectionPopup::PopupDeleteSaveFirst);
    t.Field("PopupDeleteSaveSecond", &SaveSelectionPopup::PopupDeleteSaveSecond);
    t.Field("playerIndex", &SaveSelectionPopup::playerIndex);
    t.Field("PopupSaveAppleTV", &SaveSelectionPopup::PopupSaveAppleTV);
}

void SaveSelectionPopup::Display(SimpleMenu* /*previousMenu*/, bool /*fadeIn*/, bool /*isFirstDisplayedPage*/) {
    // The base is given fixed arguments whatever the caller passed. The profile lookup precedes
    // the list update, which reads LastLoadedProfil and the profile list.
    DialogWindow::Display(nullptr, true, false);
    SaveSystem::GetLastLocalProfileLoad();
    UpdateProfilInfoList();
    UpdateSlot();
}

// ---------------------------------------------------------------------------
// ordering and paging

void SaveSelectionPopup::UpdateProfilInfoList() {
    // This is a copy, so the sorting below leaves SaveSystem's own list in its order.
    profileInfos = SaveSystem::profileInfoList;
    SaveSystem::DisplayDebugProfilListInfo();
    // A profile without data counts as date 0 and sorts after any with a later date. The stable
    // sort keeps profiles with equal dates in their listed order.
    auto date = [](const SaveSystem::ProfileInfo& p) { return p.profileData ? p.profileData->lastSaveDate : 0; };
    std::stable_sort(profileInfos.begin(), profileInfos.end(),
                     [&](const SaveSystem::ProfileInfo& a, const SaveSystem::ProfileInfo& b) { return date(a) > date(b); });
    auto last = std::find(profileInfos.begin(), profileInfos.end(), SaveSystem::LastLoadedProfil);
    // The rotation moves one entry and keeps the order of the others: A, B, C with C loaded last
    // becomes C, A, B.
    if (last != profileInfos.end()) std::rotate(profileInfos.begin(), last, last + 1);
    int page = PageSize();
    int count = static_cast<int>(profileInfos.size());
    // No slot buttons: no pages (a page size of 0 would divide by zero).
    maxIndex = page > 0 ? (count + page - 1) / page * page : 0;
}

void SaveSelectionPopup::UpdateSlot() {
    const int page = PageSize();
    const int count = static_cast<int>(profileInfos.size());
    MenuSimpleButton* lastPressed = lastPressedButton.Get();
    bool anyShown = false;
    // Button i stands for slot `currentIndex` + i. An unset button is skipped but keeps its
    // position, so its slot is not moved to a neighbour.
    for (int i = 0; i < page; ++i) {
        SaveSlotButton* button = SlotsButton[i].Get();
        if (!button) continue;
        button->Blur(true);
        int slot = currentIndex + i;
        if (slot >= 0 && slot < count) {
            const SaveSystem::ProfileInfo& info = profileInfos[slot];
            button->Show();
            anyShown = true;
            ProfileData* data = info.profileData.get();
            float lifeTime = data ? data->lifeTime : 0;
            float progression = data ? data->GetCurrentProgression() : 0;
            std::string date = std::to_string(data ? data->lastSaveDate : 0);
            button->Display(slot, lifeTime, date, progression, deleteSlot);
            // Only the very first slot of the list takes the focus here, and only when its
            // alternate button is not in use. On later pages no slot is focused by this branch.
            if (slot == 0 && !button->isUsingAlternateButton) {
                button->Focus();
                button->FocusSelf();  // so "Validate" presses it
            }
            else
                button->Blur(true);
        } else {
            button->Hide();
        }
        // Paging with a controller keeps the focus at the side it came from.
        if (lastPressed && lastPressed == rightButton.Get() && page > 0)
            if (SaveSlotButton* first = SlotsButton[0].Get(); first && first->isUsingAlternateButton) first->Focus();
        // The check runs on every pass because a later pass blurs its own button: the third slot,
        // focused at i = 0, is blurred at i = 2 and focused again right after. A page of fewer
        // than three buttons has no SlotsButton[2] to read.
        if (lastPressed && lastPressed == leftButton.Get() && page > 2)
            if (SaveSlotButton* third = SlotsButton[2].Get(); third && third->isUsingAlternateButton) third->Focus();
    }
    // With seven saves and three buttons, `maxIndex` is 9: left shows from index 3 on, and right
    // shows at 0 and 3 but not at 6, since 6 is not below 9 - 3.
    if (MenuSimpleButton* left = leftButton.Get()) currentIndex >= page ? left->Show() : left->Hide();
    if (MenuSimpleButton* right = rightButton.Get()) currentIndex < maxIndex - page ? right->Show() : right->Hide();
    // When the page shows no slot, the focus goes to the new-slot button so that a controller
    // still has something to press.
    if (!anyShown)
        if (MenuSimpleButton* fresh = newSlotButton.Get()) {
            fresh->Focus();
            fresh->FocusSelf();
        }
}

// ---------------------------------------------------------------------------
// buttons

bool SaveSelectionPopup::Is(MenuSimpleButton* pressed, const engine::Ref<MenuSimpleButton>& button) {
    // A button and its alternate count as the same press. A null press or an unset button never
    // matches.
    MenuSimpleButton* b = button.Get();
    return pressed && b && (pressed == b || pressed == b->alternateButton.Get());
}

void SaveSelectionPopup::OnButtonPressed(MenuSimpleButton* button) {
    // This is stored before any paging because UpdateSlot reads it to decide which side keeps the
    // focus. A null press clears it.
    lastPressedButton = button;
    if (!button) return;
    const int page = PageSize();
    if (Is(button, leftButton)) {
        currentIndex = std::clamp(currentIndex - page, 0, maxIndex);
        UpdateSlot();
    }
    if (Is(button, rightButton)) {
        currentIndex = std::clamp(currentIndex + page, 0, maxIndex);
        UpdateSlot();
    }
    for (auto& ref : SlotsButton) {
        SaveSlotButton* slot = ref.Get();
        if (!slot || (button != slot && button != slot->alternateButton.Get())) continue;
        // The index was set when the slot was last displayed, so it is checked against the present
        // list. A slot press ends here even when its index is out of range.
        if (slot->index >= 0 && slot->index < static_cast<int>(profileInfos.size())) {
            SaveSystem::LoadFromSaveSelection(profileInfos[slot->index].userID);
            CloseWithResult(true);
        }
        return;
    }
    if (button == cancelButton.Get()) {
        CloseWithResult(false);
        return;
    }
    if (button == newSlotButton.Get()) {
        SaveSystem::CreateNewProfiles();
        CloseWithResult(true);
        return;
    }
    if (button == deleteButtonConsole.Get()) {
        // This button belongs to no slot, so it acts on the one focused last, which
        // SaveSlotButton::Focus records. If none has been focused, nothing happens.
        if (SaveSlotButton* focused = lastFocusedSlotButton.Get()) AskToDelete(focused->index);
        return;
    }
    // The object name filters the press, and the pointer comparison then finds the slot that owns
    // this delete button.
    if (button->GetObject() && button->GetObject()->name == "DeleteButton")
        for (auto& ref : SlotsButton)
            if (SaveSlotButton* slot = ref.Get(); slot && slot->deleteButton.Get() == button) AskToDelete(slot->index);
}

// ---------------------------------------------------------------------------
// deleting, in two steps

void SaveSelectionPopup::AskToDelete(int slotIndex) {
    deleteIndex = slotIndex;
    DialogWindow* first = PopupDeleteSaveFirst.Get();
    if (!first) {
        engine::Log::Warning("SaveSelectionPopup: no first delete confirmation; nothing deleted");
        return;
    }
    // The answer arrives through a callback, so the popup is held by a Ref and tested when the
    // dialog replies.
    engine::Ref<SaveSelectionPopup> self(this);
    first->OpenDialog([self](DialogWindow* w, bool ok) {
        if (SaveSelectionPopup* p = self.Get()) p->OpenSecondePopup(w, ok);
    });
}

void SaveSelectionPopup::RefocusLastSlot() {
    // Opening a dialog can take the focus away, so a refusal gives it back to the slot the player
    // was on.
    if (SaveSlotButton* slot = lastFocusedSlotButton.Get()) slot->Focus();
}

void SaveSelectionPopup::OpenSecondePopup(DialogWindow* /*window*/, bool success) {
    if (!success) {
        RefocusLastSlot();
        return;
    }
    DialogWindow* second = PopupDeleteSaveSecond.Get();
    // A missing second dialog cancels the deletion; a single confirmation is never enough.
    if (!second) {
        engine::Log::Warning("SaveSelectionPopup: no second delete confirmation; nothing deleted");
        RefocusLastSlot();
        return;
    }
    engine::Ref<SaveSelectionPopup> self(this);
    second->OpenDialog([self](DialogWindow* w, bool ok) {
        if (SaveSelectionPopup* p = self.Get()) p->DeleteSaveSelected(w, ok);
    });
}

void SaveSelectionPopup::DeleteSaveSelected(DialogWindow* /*window*/, bool success) {
    if (!success) {
        RefocusLastSlot();
        return;
    }
    // The index was chosen two dialogs ago, so it is checked again before it is used.
    if (deleteIndex < 0 || deleteIndex >= static_cast<int>(profileInfos.size())) {
        engine::Log::Warning("SaveSelectionPopup: slot " + std::to_string(deleteIndex) + " is not listed; nothing deleted");
        return;
    }
    const std::string userID = profileInfos[deleteIndex].userID;
    // Whether this is the loaded profile is settled before DeleteSave runs, since the answer
    // decides both the flag passed to it and whether a new profile must follow.
    bool current = SaveSystem::CurrentLoadedProfil.userID == userID;
    SaveSystem::DeleteSave(userID, current);
    if (current) {
        SaveSystem::CreateNewProfiles();
        CloseWithResult(true);
        return;
    }
    // The list must be rebuilt first to give the new `maxIndex`. With four saves on three buttons
    // and the page at index 3, deleting one leaves `maxIndex` at 3, so the index falls back to
    // max(0, 3 - 3) = 0.
    UpdateProfilInfoList();
    // The page may now be past the end of a shorter list.
    if (currentIndex >= maxIndex && currentIndex > 0) currentIndex = std::max(0, maxIndex - PageSize());
    UpdateSlot();
}

}  // namespace morvex
