#pragma once
// DialogPortraitPopup: the popup of portrait dialogue, on the left or the
// right of the screen: the speaker's name as its title, an icon where the
// speaker's portrait goes, and the typewriter box with the line.
//
// Validate (the validate button's press) gives the callback the window and
// true. With closeOnValidate off the window stays open, so the dialogue can
// complete a line still typing, reuse the window for the next line of the
// same speaker and close it itself; the shipped templates turn it off.

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "game/ui/DialogWindow.h"

namespace engine {
class Object;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace morvex {

class DialogBox;

class DialogPortraitPopup : public DialogWindow {
public:
    engine::Ref<DialogBox> dialogBox;
    engine::Ref<engine::TextMesh> titleMesh;
    engine::Ref<engine::SpriteRenderer> icon;  // the portrait copy is made its child
    bool closeOnValidate = true;

    // The window's texts and callback: the title shown, the subtitle and
    // description kept.
    void SetDialog(Callback newCallback, const std::string& newTitle, const std::string& newSubtitle = " ",
                   const std::string& newDescription = " ");
    // What the validate button's press does.
    void Validate();
    void OnButtonPressed(MenuSimpleButton* button) override;

    static void Describe(engine::TypeBuilder<DialogPortraitPopup>& t);
};

}  // namespace morvex
