/*
 * Shows a dialogue window's title and hands its validation to a stored callback. SetDialog stores
 * the texts and the callback and refreshes the title mesh. A press of the validate button goes
 * through OnButtonPressed to Validate, which either closes the window or calls the callback and
 * leaves it open. Other buttons are left to the base window.
 */
#include "game/story/DialogPortraitPopup.h"

#include "engine/core/Fields.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/story/DialogBox.h"
#include "game/ui/MenuSimpleButton.h"

namespace morvex {

void DialogPortraitPopup::Describe(engine::TypeBuilder<DialogPortraitPopup>& t) {
    t.Base<DialogWindow>();
    t.Field("dialogBox", &DialogPortraitPopup::dialogBox);
    t.Field("titleMesh", &DialogPortraitPopup::titleMesh);
    t.Field("icon", &DialogPortraitPopup::icon);
    t.Field("closeOnValidate", &DialogPortraitPopup::closeOnValidate);
    t.Method("Validate", &DialogPortraitPopup::Validate);
}

void DialogPortraitPopup::SetDialog(Callback newCallback, const std::string& newTitle, const std::string& newSubtitle,
                                    const std::string& newDescription) {
    callback = std::move(newCallback);
    title = newTitle;
    subtitle = newSubtitle;
    description = newDescription;
    // A window without a title mesh still keeps its texts and callback.
    if (engine::TextMesh* mesh = titleMesh.Get()) {
        mesh->text = title;
        mesh->SetDirty();
    }
}

void DialogPortraitPopup::Validate() {
    if (closeOnValidate) {
        // The callback is not called on this path; the result goes to CloseWithResult alone.
        CloseWithResult(true);
        return;
    }
    // Kept for the call: the callback may set the next line's.
    Callback cb = callback;
    if (cb) cb(this, true);
}

void DialogPortraitPopup::OnButtonPressed(MenuSimpleButton* button) {
    if (button && button == validateButton.Get()) {
        lastPressedButton = button;
        Validate();
        return;
    }
    DialogWindow::OnButtonPressed(button);
}

}  // namespace morvex
