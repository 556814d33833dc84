#pragma once
// Portrait dialogue in a test world: a DialogManager whose two popup
// templates (inactive, closing themselves on validate off, as shipped) each
// hold a title mesh, an icon and a typewriter box with the "[" "]" markers.

#include <string>

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/story/DialogBox.h"
#include "game/story/DialogManager.h"
#include "game/story/DialogPortraitPopup.h"
#include "game/ui/MenuSimpleButton.h"

namespace morvex::test {

inline DialogPortraitPopup* MakePortraitPopup(engine::World& world, const std::string& name) {
    engine::Object* o = world.CreateObject(name);
    o->SetActive(false);
    auto* popup = o->AddComponent<DialogPortraitPopup>();
    popup->closeOnValidate = false;
    popup->titleMesh = world.CreateChild(*o, "Title")->AddComponent<engine::TextMesh>();
    popup->icon = world.CreateChild(*o, "Icon")->AddComponent<engine::SpriteRenderer>();
    engine::Object* text = world.CreateChild(*o, "Text");
    auto* box = text->AddComponent<DialogBox>();
    box->textMesh = text->AddComponent<engine::TextMesh>();
    box->emphaseChars = {"[", "]"};
    popup->dialogBox = box;
    auto* validate = world.CreateChild(*o, "Validate")->AddComponent<MenuSimpleButton>();
    validate->menu = popup;
    validate->inputName = "Validate";
    popup->validateButton = validate;
    return popup;
}

inline DialogManager* MakeDialogManager(engine::World& world) {
    auto* dialogs = world.CreateObject("Dialogs")->AddComponent<DialogManager>();
    dialogs->leftDialogPortrait = MakePortraitPopup(world, "DialogPortraitLeft");
    dialogs->rightDialogPortrait = MakePortraitPopup(world, "DialogPortraitRight");
    return dialogs;
}

}  // namespace morvex::test
