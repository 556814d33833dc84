#include "game/ui/DialogWindow.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Statics.h"
#include "game/ui/MenuSimpleButton.h"

namespace morvex {

namespace {
engine::StaticReset resetCurrent{"DialogWindow", [] { DialogWindow::currentDialog.Reset(); }};
}  // namespace

void DialogWindow::Describe(engine::TypeBuilder<DialogWindow>& t) {
    t.Base<SimpleMenu>();
    t.Field("validateButton", &DialogWindow::validateButton);
    t.Field("cancelButton", &DialogWindow::cancelButton);
    t.Field("title", &DialogWindow::title);
    t.Field("subtitle", &DialogWindow::subtitle);
    t.Field("description", &DialogWindow::description);
}

void DialogWindow::OpenDialog(Callback cb, const std::string& newTitle, const std::string& newSubtitle,
                              const std::string& newDescription) {
    engine::Object* o = GetObject();
    if (!o || o->IsDestroyPending()) {
        engine::Log::Warning("DialogWindow: the popup cannot open");
        if (cb) cb(nullptr, false);
        return;
    }
    if (!newTitle.empty()) title = newTitle;
    if (!newSubtitle.empty()) subtitle = newSubtitle;
    if (!newDescription.empty()) description = newDescription;
    callback = std::move(cb);
    Display(nullptr, true, false);
    currentDialog = this;
    if (MenuSimpleButton* v = validateButton.Get()) v->Show();
}

void DialogWindow::CloseWithResult(bool success) {
    // Taken first: the callback may open this window again with a new one.
    Callback cb = std::move(callback);
    callback = nullptr;
    if (currentDialog.Get() == this) currentDialog.Reset();
    Hide();
    if (cb) cb(this, success);
}

void DialogWindow::Close() { CloseWithResult(false); }

void DialogWindow::OnButtonPressed(MenuSimpleButton* button) {
    lastPressedButton = button;
    if (!button) return;
    if (button == validateButton.Get()) CloseWithResult(true);
    else if (button == cancelButton.Get()) CloseWithResult(false);
}

}  // namespace morvex
