#pragma once
// SaveSelectionPopup: the popup that lists the save slots page by page
// (one slot per slot button; the page size is the number of buttons), lets
// the player choose one, create a new one, or delete one after two
// confirmations. The most recently saved slot comes first, except that the
// slot loaded last is moved to the very front. Choosing or creating a slot
// closes the popup with success; its cancel button closes it with failure.
// Deleting the current slot starts a new one and closes with success;
// deleting another slot removes it from the list shown.

#include <vector>

#include "engine/core/Ref.h"
#include "game/core/SaveSystem.h"
#include "game/ui/DialogWindow.h"

namespace morvex {

class MenuSimpleButton;
class SaveSlotButton;

class SaveSelectionPopup : public DialogWindow {
public:
    void Display(SimpleMenu* previousMenu = nullptr, bool fadeIn = true, bool isFirstDisplayedPage = false) override;
    void UpdateProfilInfoList();
    void UpdateSlot();
    void OnButtonPressed(MenuSimpleButton* button) override;
    void OpenSecondePopup(DialogWindow* window, bool success);
    void DeleteSaveSelected(DialogWindow* window, bool success);

    int PageSize() const { return static_cast<int>(SlotsButton.size()); }

    // fields --------------------------------------------------------------
    engine::Ref<MenuSimpleButton> leftButton;
    engine::Ref<MenuSimpleButton> rightButton;
    engine::Ref<MenuSimpleButton> newSlotButton;
    std::vector<engine::Ref<SaveSlotButton>> SlotsButton;
    engine::Ref<MenuSimpleButton> deleteButtonConsole;
    std::vector<SaveSystem::ProfileInfo> profileInfos;
    int currentIndex = 0;
    int maxIndex = 0;
    bool deleteSlot = true;
    engine::Ref<SaveSlotButton> lastFocusedSlotButton;
    engine::Ref<DialogWindow> PopupDeleteSaveFirst;
    engine::Ref<DialogWindow> PopupDeleteSaveSecond;
    int deleteIndex = -1;
    int playerIndex = 0;
    engine::Ref<DialogWindow> PopupSaveAppleTV;

    static void Describe(engine::TypeBuilder<SaveSelectionPopup>& t);

private:
    static bool Is(MenuSimpleButton* pressed, const engine::Ref<MenuSimpleButton>& button);
    void AskToDelete(int slotIndex);
    void RefocusLastSlot();
};

}  // namespace morvex
