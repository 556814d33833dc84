/*
 * Opens popups and reports how each one ended through a single callback. The static OpenDialog
 * first filters out templates a profile has already seen, then copies the template and hands over
 * to the member OpenDialog, which stores the texts and the callback and shows the window. Button
 * presses and Close both end in CloseWithResult, the one place where the stored callback is
 * called. The shared currentDialog is set on opening and cleared on closing.
 */
#include "game/ui/DialogWindow.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/input/ScriptMarks.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/content/Instantiate.h"
#include "game/core/GameManager.h"
#include "game/core/ProfileData.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/runs/GameDirector.h"
#include "game/ui/MenuSimpleButton.h"
#include "game/ui/Menus.h"

namespace morvex {

namespace {
engine::StaticReset resetCurrent{"DialogWindow", [] { DialogWindow::currentDialog.Reset(); }};

// Walks from the game manager through its director to the menus object. A missing link gives null,
// which leaves the copy without a parent.
engine::Object* PopupParent() {
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    GameDirector* director = game ? game->director.Get() : nullptr;
    Menus* menus = director ? director->menus.Get() : nullptr;
    return menus ? menus->GetObject() : nullptr;
}
}  // namespace

void DialogWindow::Describe(engine::TypeBuilder<DialogWindow>& t) {
    t.Base<SimpleMenu>();
    t.Field("id", &DialogWindow::id);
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
    if (engine::input::ScriptMarks::Listening()) engine::input::ScriptMarks::Raise("popup " + o->name);
}

DialogWindow* DialogWindow::OpenDialog(DialogWindow* popup, Callback cb, const std::string& newTitle,
                                       const std::string& newSubtitle, const std::string& newDescription) {
    if (!popup || !popup->GetObject()) {
        if (cb) cb(nullptr, false);
        return nullptr;
    }
    // Without a main player or its profile there is nowhere to look up or record the id, so the
    // popup opens as if its id were 0.
    if (popup->id != 0) {
        PlayerManager* roster = PlayerManager::HasInstance() ? PlayerManager::Instance() : nullptr;
        Player* main = roster ? roster->mainPlayer.Get() : nullptr;
        if (ProfileData* profile = main ? main->data.get() : nullptr) {
            std::vector<int>& shown = profile->displayedPopups;
            // With displayedPopups holding 3 and 7, a template with id 7 stops here, while id 4 is
            // appended and goes on to open.
            if (std::find(shown.begin(), shown.end(), popup->id) != shown.end()) {
                if (cb) cb(nullptr, false);
                return nullptr;
            }
            shown.push_back(popup->id);
        }
    }
    engine::InstantiateOptions options;
    options.parent = popup->GetObject()->Parent();
    // A template's root sits in the hidden templates holder: its copy opens
    // over the director's pages instead, on the interface.
    if (options.parent && !options.parent->ActiveInHierarchy()) options.parent = PopupParent();
    engine::Object* copy = engine::Instantiate(*popup->GetObject(), options);
    DialogWindow* window = copy ? copy->GetComponent<DialogWindow>() : nullptr;
    if (!window) {
        if (cb) cb(nullptr, false);
        return nullptr;
    }
    // A copy made from an inactive template is inactive too, so it is switched on before it is
    // opened.
    if (!copy->ActiveSelf()) copy->SetActive(true);
    // The copy goes once it has closed.
    engine::Ref<engine::Object> opened(copy);
    // The caller's callback runs before the copy is destroyed, because it receives a pointer to
    // the window. The object is held by a Ref and looked up again afterwards, since the callback
    // may itself have got rid of it.
    window->OpenDialog(
        [cb = std::move(cb), opened](DialogWindow* w, bool validated) {
            if (cb) cb(w, validated);
            if (engine::Object* o = opened.Get())
                if (engine::World* world = engine::World::Current()) world->Destroy(o);
        },
        newTitle, newSubtitle, newDescription);
    return window;
}

void DialogWindow::CloseWithResult(bool success) {
    // Taken first: the callback may open this window again with a new one.
    Callback cb = std::move(callback);
    callback = nullptr;
    // If another popup was opened after this one, currentDialog already points to that one and
    // must keep doing so.
    if (currentDialog.Get() == this) currentDialog.Reset();
    Hide();
    if (cb) cb(this, success);
}

void DialogWindow::Close() { CloseWithResult(false); }

// The press is recorded before it is judged, so the callback can read lastPressedButton. A button
// that is neither validate nor cancel is recorded and leaves the window open.
void DialogWindow::OnButtonPressed(MenuSimpleButton* button) {
    lastPressedButton = button;
    if (!button) return;
    if (button == validateButton.Get()) CloseWithResult(true);
    else if (button == cancelButton.Get()) CloseWithResult(false);
}

}  // namespace morvex
