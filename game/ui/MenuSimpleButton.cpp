/*
 * Turns touches, mouse hovering and controller actions into one press-and-release cycle, and moves
 * a single shared focus between buttons. Each input path opens a press with ButtonPress and ends
 * it with ButtonRelease, which alone decides whether it was a click; buttonIsPressed links the
 * two. Focus requests go through SetFocusedButton, which blurs the other displayed buttons at once
 * but changes focusedButton only at the end of the frame. OnEnable and OnDisable keep
 * displayedButtons in step with the buttons in view, leaving out independant ones.
 */
#include "game/ui/MenuSimpleButton.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Statics.h"
#include "engine/input/ControllerInput.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameManager.h"
#include "game/core/GameParameters.h"
#include "game/core/SystemManager.h"
#include "game/input/ControllerManager.h"
#include "game/player/PlayerManager.h"
#include "game/ui/DialogWindow.h"
#include "game/ui/SimpleMenu.h"

namespace morvex {

namespace {
// These statics are shared by all buttons and outlive them, so without this reset a new session
// would start with the previous one's locks and references.
engine::StaticReset resetLocks{"MenuSimpleButton locks", [] {
                                   MenuSimpleButton::Locked = false;
                                   MenuSimpleButton::controllerDisabled = false;
                                   MenuSimpleButton::displayedButtons.clear();
                                   MenuSimpleButton::focusedButton.Reset();
                                   MenuSimpleButton::buttonToGetFocused.Reset();
                                   MenuSimpleButton::lastPressedButton.Reset();
                               }};

bool UseController() { return GameParameters::HasInstance() && GameParameters::Instance()->useController; }

ControllerManager* Controllers() { return ControllerManager::HasInstance() ? ControllerManager::Instance() : nullptr; }

// An empty name means that no action is set, and it is never passed on to the controller manager.
bool Down(const std::string& action) { return !action.empty() && ControllerManager::GetButtonDown(action); }
bool Up(const std::string& action) { return !action.empty() && ControllerManager::GetButtonUp(action); }

// Walks up the parents from the object itself, so the root counts as inside. A null object or a
// null root gives false.
bool IsInside(const engine::Object* o, const engine::Object* root) {
    for (; o; o = o->Parent())
        if (o == root) return true;
    return false;
}

bool ActiveInScene(const MenuSimpleButton* b) { return b && b->GetObject() && b->GetObject()->ActiveInHierarchy(); }
}  // namespace

void MenuSimpleButton::Describe(engine::TypeBuilder<MenuSimpleButton>& t) {
    t.Base<GUITouchHandler>();
    t.Field("alternateButton", &MenuSimpleButton::alternateButton);
    t.Field("isUsingAlternateButton", &MenuSimpleButton::isUsingAlternateButton);
    t.Field("menu", &MenuSimpleButton::menu);
    t.Field("inputName", &MenuSimpleButton::inputName);
    t.Field("secondInputName", &MenuSimpleButton::secondInputName);
    t.Field("collider", &MenuSimpleButton::collider);
    t.Field("selection", &MenuSimpleButton::selection);
    t.Field("buttonOnTheLeft", &MenuSimpleButton::buttonOnTheLeft);
    t.Field("buttonOnTheRight", &MenuSimpleButton::buttonOnTheRight);
    t.Field("buttonOnTheTop", &MenuSimpleButton::buttonOnTheTop);
    t.Field("buttonUnderneath", &MenuSimpleButton::buttonUnderneath);
    t.Field("controllerInstantPress", &MenuSimpleButton::controllerInstantPress);
    t.Field("canBeSelected", &MenuSimpleButton::canBeSelected);
    t.Field("independant", &MenuSimpleButton::independant);
    t.Field("first", &MenuSimpleButton::first);
    t.Field("ignoreLocking", &MenuSimpleButton::ignoreLocking);
    t.Field("debug", &MenuSimpleButton::debug);
    t.Field("locked", &MenuSimpleButton::locked);
    t.Method("Press", &MenuSimpleButton::Press);
    t.Method("FocusSelf", &MenuSimpleButton::FocusSelf);
}

// ---------------------------------------------------------------------------
// lifecycle

void MenuSimpleButton::OnEnable() {
    // Buttons of a page the holder did not reach listen to the interface's touches.
    if (!touchInput)
        if (GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr) touchInput = game->guiInput;
    // A press left open when the button was hidden does not survive, nor does the preventClick set
    // by Lock.
    buttonIsPressed = false;
    preventClick = false;
    GUITouchHandler::OnEnable();
    if (!independant) displayedButtons.push_back(this);
    // OnDisable leaves focusedButton alone, so a button that comes back while still holding the
    // focus gets its look again. Clearing isFocused makes Focus() treat it as newly gained, rumble
    // included.
    if (focusedButton.Get() == this) {
        isFocused = false;
        Focus();
    } else if (engine::SpriteRenderer* look = selection.Get()) {
        look->SetEnabled(isFocused);
    }
}

void MenuSimpleButton::OnDisable() {
    GUITouchHandler::OnDisable();
    isFocused = false;
    // Entries whose button no longer exists are dropped in the same pass.
    if (!independant)
        std::erase_if(displayedButtons, [this](const engine::Ref<MenuSimpleButton>& b) { return !b || b.Get() == this; });
}

void MenuSimpleButton::OnFrame() {
    if (first && UseController()) {
        MenuSimpleButton* focused = focusedButton.Get();
        // A pending request counts as well: without that test, this button would replace a request
        // made earlier in the same frame.
        if (!ActiveInScene(focused) && !buttonToGetFocused) FocusSelf();
    }
    HandleController();
}

// ---------------------------------------------------------------------------
// focus

void MenuSimpleButton::FocusSelf() {
    if (independant) return;
    SetFocusedButton(this);
}

// Ignores the request when controllers are not used, when an open popup does not contain the
// button, or when the button is already focused or pending. Otherwise the newest request replaces
// the pending one: asking for B and then C, neither of them focused, stops B's routine and C gets
// the focus.
void MenuSimpleButton::SetFocusedButton(MenuSimpleButton* button) {
    if (!button || !UseController()) return;
    if (DialogWindow* popup = DialogWindow::currentDialog.Get(); popup && !IsInside(button->GetObject(), popup->GetObject()))
        return;
    if (focusedButton.Get() == button || buttonToGetFocused.Get() == button) return;
    buttonToGetFocused = button;
    // Loops over a copy because Blur is virtual, and an override that shows or hides a button
    // would change displayedButtons during the loop.
    for (const engine::Ref<MenuSimpleButton>& ref : std::vector(displayedButtons))
        if (MenuSimpleButton* other = ref.Get(); other && other != button) other->Blur(false);
    // Hosted by the long-lived start-up controller, so the focus lands even
    // when the button's page is hidden meanwhile.
    engine::Component* host = SystemManager::HasInstance() ? static_cast<engine::Component*>(SystemManager::Instance()) : button;
    focusRoutine.Stop();
    focusRoutine = host->StartRoutine(FocusAtEndOfFrame(button));
}

// Takes the Ref by value so that the suspended routine owns its copy. If the button is destroyed
// during the wait, both sides of the test below are null, focusedButton ends up empty, and a
// `first` button can claim the focus on a later frame.
engine::Routine MenuSimpleButton::FocusAtEndOfFrame(engine::Ref<MenuSimpleButton> button) {
    co_await engine::EndOfFrame{};
    if (buttonToGetFocused.Get() != button.Get()) co_return;
    buttonToGetFocused.Reset();
    focusedButton = button;
    if (MenuSimpleButton* b = button.Get()) b->Focus();
}

void MenuSimpleButton::Focus() {
    if (independant) return;
    if (debug) engine::Log::Info("FOCUS");
    // Rumbles only when the focus is gained, so calling Focus() again on a focused button stays
    // silent.
    if (!isFocused && SystemManager::isLoaded()) Rumble(HapticType::None);
    isFocused = true;
    if (engine::SpriteRenderer* look = selection.Get()) look->SetEnabled(true);
}

void MenuSimpleButton::Blur(bool force) {
    if (debug) engine::Log::Info("BLUR");
    // Ends an open press without a click. An unfocused button held through its own inputName keeps
    // its press unless `force` is set, so another button taking the focus does not cancel it.
    if ((isFocused || force) && buttonIsPressed) ButtonRelease(true);
    isFocused = false;
    if (engine::SpriteRenderer* look = selection.Get()) look->SetEnabled(false);
}

// ---------------------------------------------------------------------------
// presses

bool MenuSimpleButton::AllowedByPopup() const {
    DialogWindow* popup = DialogWindow::currentDialog.Get();
    return !popup || IsInside(GetObject(), popup->GetObject());
}

bool MenuSimpleButton::HasNeighbour() const {
    return buttonOnTheLeft || buttonOnTheRight || buttonOnTheTop || buttonUnderneath;
}

void MenuSimpleButton::ButtonPress() {
    if ((Locked && !ignoreLocking) || !AllowedByPopup()) return;
    if (SystemManager::isLoaded()) Rumble(HapticType::LightImpact);
    // Only buttons that take part in navigation are remembered, and this happens even when
    // preventClick refuses the press just below.
    if (HasNeighbour()) lastPressedButton = this;
    if (preventClick || buttonIsPressed) return;
    buttonIsPressed = true;
}

void MenuSimpleButton::ButtonRelease(bool prevent) {
    const bool wasPressed = buttonIsPressed;
    if (wasPressed && !prevent && (!Locked || ignoreLocking)) {
        // The handlers may destroy this button, so a Ref is checked before each later use of its
        // members.
        engine::Ref<MenuSimpleButton> self(this);
        OnPressed();
        // Listeners of the parent receive the parent as argument, not the alternate that was
        // clicked.
        if (MenuSimpleButton* parent = parentButton.Get()) parent->onPressed.Invoke(parent);
        if (self) onPressed.Invoke(this);
        if (!self) return;
    }
    buttonIsPressed = false;
}

void MenuSimpleButton::OnPressed() {
    SimpleMenu* page = menu.Get();
    if (!page) return;
    // The page is told about the parent, so a page that compares presses with its own button
    // fields recognises a click on the alternate.
    MenuSimpleButton* pressed = parentButton ? parentButton.Get() : this;
    page->SendPressButtonEvent(pressed);
}

void MenuSimpleButton::PressOn() {
    if (!IsActiveAndEnabled()) return;
    // If ButtonPress refuses, because of Locked, a popup or preventClick, no press is open and the
    // release below does not click.
    ButtonPress();
    ButtonRelease(preventClick);
}

void MenuSimpleButton::Lock(bool /*animate*/) {
    // The collider only matters for touches; preventClick also stops controller presses and
    // PressOn, which never look at it.
    preventClick = true;
    if (engine::Collider* area = TouchArea()) area->SetEnabled(false);
}

void MenuSimpleButton::Unlock(bool /*animate*/) {
    preventClick = false;
    if (engine::Collider* area = TouchArea()) area->SetEnabled(true);
}

void MenuSimpleButton::Rumble(HapticType haptic) {
    ControllerManager* controllers = Controllers();
    PlayerManager* roster = PlayerManager::HasInstance() ? PlayerManager::Instance() : nullptr;
    // The rumble goes to the main player, whatever `player` is set to.
    if (controllers && roster) controllers->SetRumble(roster->mainPlayer.Get(), 0.5f, 0.5f, 0.2f, 0.1f, haptic);
}

// ---------------------------------------------------------------------------
// controllers

bool MenuSimpleButton::HandleController() {
    if (!UseController() || controllerDisabled) return false;
    // While menuTimer is above 0 a press still registers, but its release through the controller
    // does not click.
    preventClickCooldown = SystemManager::isLoaded() && GameManager::HasInstance() && GameManager::Instance()->menuTimer > 0;
    const bool focused = focusedButton.Get() == this;
    const bool validate = focused && canBeSelected && ControllerManager::GetButtonDown("Validate");
    if (Down(inputName) || Down(secondInputName) || validate) {
        engine::Log::Info("ButtonPress");
        ButtonPress();
        if (controllerInstantPress) ButtonRelease(preventClick || preventClickCooldown);
    }
    // Without instant press the click waits for the action to come up: down on frame 1 opens the
    // press, up on frame 20 clicks.
    if (!controllerInstantPress && buttonIsPressed &&
        (Up(inputName) || Up(secondInputName) || (focused && canBeSelected && ControllerManager::GetButtonUp("Validate"))))
        ButtonRelease(preventClick || preventClickCooldown);
    // The click above may have hidden this button, and a hidden button must not move the focus.
    if (!focused || !IsActiveAndEnabled()) return true;
    const std::pair<const char*, MenuSimpleButton*> moves[] = {{"Left", buttonOnTheLeft.Get()},
                                                               {"Right", buttonOnTheRight.Get()},
                                                               {"Up", buttonOnTheTop.Get()},
                                                               {"Down", buttonUnderneath.Get()}};
    // The first direction in list order wins, and a hidden neighbour still uses up the move. As
    // focusedButton changes only at the end of the frame, a neighbour polled later in this frame
    // is not focused yet, so one key press moves one step.
    for (const auto& [action, neighbour] : moves)
        if (ControllerManager::GetButtonDown(action)) {
            if (ActiveInScene(neighbour)) neighbour->FocusSelf();
            break;
        }
    return true;
}

// ---------------------------------------------------------------------------
// touches

engine::Collider* MenuSimpleButton::TouchArea() {
    if (engine::Collider* c = collider.Get()) return c;
    engine::Object* o = GetObject();
    if (!o) return nullptr;
    if (auto* box = o->GetComponent<engine::BoxCollider2D>()) return box;
    return o->GetComponent<engine::CircleCollider2D>();
}

bool MenuSimpleButton::HitsMe(const InputHit& hit) {
    engine::Collider* area = TouchArea();
    if (!area) return false;
    if (hit.collider2D.Get() == area || hit.collider3D.Get() == area) return true;
    // Looks through all the 2D hits, so a button lying under another collider is still found.
    for (const engine::RaycastHit2D& h : hit.hits2D)
        if (h.collider.Get() == area) return true;
    return false;
}

void MenuSimpleButton::OnTouchDown(const InputHit& hit) {
    GUITouchHandler::OnTouchDown(hit);
    // The position matters only here: a touch that starts elsewhere clears the press, and
    // OnTouchUp then has nothing to click.
    if (HitsMe(hit))
        ButtonPress();
    else
        buttonIsPressed = false;
}

void MenuSimpleButton::OnToucheMove(const InputHit& hit) {
    GUITouchHandler::OnToucheMove(hit);
    if (buttonIsPressed) ButtonMove();
}

void MenuSimpleButton::OnTouchUp(const InputHit& hit) {
    GUITouchHandler::OnTouchUp(hit);
    // A preventClick set while the finger was down drops the click but still closes the press.
    if (buttonIsPressed && !preventClick)
        ButtonRelease(false);
    else
        buttonIsPressed = false;
}

void MenuSimpleButton::OnTouchOver(const InputHit& hit) {
    GUITouchHandler::OnTouchOver(hit);
    if (focusedButton.Get() == this || !HitsMe(hit)) return;
    // A mouse resting on a button while the keys or a pad drive leaves the focus alone.
    if (ControllerManager* controllers = Controllers()) {
        const ControllerManager::InputController* current = controllers->GetCurrentController();
        if (current && current->type != engine::input::ControllerType::Mouse) return;
    }
    FocusSelf();
}

// ---------------------------------------------------------------------------

void MenuSimpleButton::Show() {
    if (engine::Object* o = GetObject()) o->SetActive(true);
}

void MenuSimpleButton::Hide() {
    if (engine::Object* o = GetObject()) o->SetActive(false);
}

// Depends on the parents too: after Show() under a hidden page this is still false.
bool MenuSimpleButton::IsShown() const { return GetObject() && GetObject()->ActiveInHierarchy(); }

}  // namespace morvex
