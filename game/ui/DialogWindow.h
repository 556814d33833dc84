#pragma once
// DialogWindow: a popup window with a validate and a cancel button. OpenDialog
// shows it and keeps the callback; the window closes with success when its
// validate button is pressed and with failure on its cancel button, and the
// callback then gets the window and the result. A window that cannot open
// (its object is gone or being destroyed) calls back at once with no window
// and failure.

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "game/ui/SimpleMenu.h"

namespace morvex {

class MenuSimpleButton;

class DialogWindow : public SimpleMenu {
public:
    using Callback = std::function<void(DialogWindow* window, bool success)>;

    // Empty texts keep the popup's own; the window has no text meshes yet, so
    // they are only kept in the fields below.
    virtual void OpenDialog(Callback callback, const std::string& title = {}, const std::string& subtitle = {},
                            const std::string& description = {});
    // Opens a copy of the popup template `popup` with the callback (empty
    // texts keep the template's), beside the template, or at the root of the
    // active scene for a template whose parent is inactive (one loaded from
    // content). A template with a non-zero id opens once per
    // profile: its id goes into the main player's displayedPopups, and a
    // template already displayed opens nothing and calls back at once with no
    // window and false. None without a template.
    static DialogWindow* OpenDialog(DialogWindow* popup, Callback callback, const std::string& title = {},
                                    const std::string& subtitle = {}, const std::string& description = {});
    // Hides the window and gives the callback the result (once per opening).
    void CloseWithResult(bool success);
    void Close() override;
    void OnButtonPressed(MenuSimpleButton* button) override;

    // fields --------------------------------------------------------------
    int id = 0;  // 0: opens any number of times; else once per profile
    engine::Ref<MenuSimpleButton> lastPressedButton;
    engine::Ref<MenuSimpleButton> validateButton;
    engine::Ref<MenuSimpleButton> cancelButton;
    Callback callback;
    std::string title;
    std::string subtitle;
    std::string description;

    // The popup open now, if any (the last one opened). Reset with the statics.
    static inline engine::Ref<DialogWindow> currentDialog;

    static void Describe(engine::TypeBuilder<DialogWindow>& t);
};

}  // namespace morvex
