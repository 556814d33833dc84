/*
 * Three components for on-screen controls. The button keeps a visible flag that Show and Hide flip
 * while the animator plays the transition; enabledStep_, decided at each enable, gates its frame
 * work and its listeners. JoystickButton drives that same button from a stick's events, and
 * ControlHandling only parents the stick and the movement button to their points.
 */
#include "game/input/GUIButton.h"

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "game/player/PlayerControls.h"
#include "game/core/GameParameters.h"
#include "game/input/ControllerManager.h"
#include "game/input/JoystickHandler.h"
#include "game/ui/CircleMask.h"

namespace morvex {

namespace {
bool UseTouch() { return GameParameters::HasInstance() && GameParameters::Instance()->useTouch; }
}  // namespace

void GUIButton::Describe(engine::TypeBuilder<GUIButton>& t) {
    t.Field("dudozMechanics", &GUIButton::dudozMechanics);
    t.Field("gui", &GUIButton::gui);
    t.Field("baseCircle", &GUIButton::baseCircle);
    t.Field("cooldown", &GUIButton::cooldown);
    t.Field("activeColor", &GUIButton::activeColor);
    t.Field("unactiveColor", &GUIButton::unactiveColor);
    t.Field("animator", &GUIButton::animator);
    t.Field("forceVisibility", &GUIButton::forceVisibility);
    t.Field("sprites", &GUIButton::sprites);
    t.Method("HideGUI", &GUIButton::HideGUI);  // the end of the hide animation
}

void GUIButton::OnWake() {
    // Clearing first keeps a repeated wake from listing a renderer twice.
    renderers.clear();
    for (engine::SpriteRenderer* r : GetObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) renderers.emplace_back(r);
}

void GUIButton::OnEnable() {
    // Decided anew at each enable, since touch use may have changed since the last one.
    enabledStep_ = false;
    if (!forceVisibility && !UseTouch()) {
        // Only the touch graphics go: the object also holds the button's
        // handler, which the keyboard and pads still press.
        if (engine::Object* g = gui.Get()) g->SetActive(false);
        SetRendererActive(false);
        return;
    }
    enabledStep_ = true;
    ControllerManager::onControllerChange.Remove(this, &GUIButton::UpdateController);
    ControllerManager::onControllerChange.Add(this, &GUIButton::UpdateController);
    // Sends the Hide below down its not-visible path, which switches gui off at once without the
    // animation.
    visible = false;
    if (engine::Object* g = gui.Get()) g->SetActive(false);
    Hide();
    // The event reports only later changes, so the renderers' first state has to be set here.
    UpdateController();
}

void GUIButton::OnDisable() {
    // Skipped after an early enable, which has already switched the graphics off.
    if (enabledStep_) Hide();
    ControllerManager::onControllerChange.Remove(this, &GUIButton::UpdateController);
}

void GUIButton::OnFrame() {
    if (enabledStep_) UpdateDisplay(true);
}

// Show and Hide undo each other: a pending one is dropped, so a button shown
// and hidden within one frame ends hidden.
void GUIButton::Trigger(const char* name) {
    engine::Animator* a = animator.Get();
    if (!a) return;
    // The view makes the comparisons below compare text; on plain char pointers == would compare
    // addresses.
    std::string_view n = name;
    if (n == "Show") a->ResetTrigger("Hide");
    if (n == "Hide") a->ResetTrigger("Show");
    a->SetTrigger(name);
}

void GUIButton::ShowGUI() {
    if (engine::Object* g = gui.Get()) g->SetActive(forceVisibility || UseTouch());
}

void GUIButton::Show() {
    // Runs even when already visible, so a repeated Show switches gui back on without replaying
    // the animation.
    ShowGUI();
    if (visible) return;
    visible = true;
    Trigger("Show");
}

void GUIButton::HideGUI() {
    if (engine::Object* g = gui.Get()) g->SetActive(false);
}

// Hides in two stages. A visible button only drops the flag and fires the trigger; gui stays
// active until the animation calls HideGUI. A second Hide before that finds visible false and cuts
// the animation short.
void GUIButton::Hide() {
    if (!visible) {
        HideGUI();
        return;
    }
    visible = false;
    Trigger("Hide");
}

void GUIButton::OnPressed(Player*) {
    // A press on a hidden button leaves pressed unset, so it cannot lead to a release animation
    // later.
    if (!visible) return;
    Trigger("Pressed");
    pressed = true;
}

void GUIButton::OnReleased() {
    if (pressed && visible) Trigger("Released");
}

void GUIButton::UpdateController() {
    ControllerManager* manager = ControllerManager::HasInstance() ? ControllerManager::Instance() : nullptr;
    // Without a manager the renderers go off. forceVisibility has no say here: it keeps gui
    // active, but the renderers still need the Touch model.
    SetRendererActive(manager && manager->GetCurrentModel() == ControllerManager::ControllerModel::Touch);
}

void GUIButton::SetRendererActive(bool active) {
    // Switches the renderers, not their objects, so it is independent of UpdateDisplay: a listed
    // sprite draws only if its renderer is enabled and its object active.
    for (auto& r : renderers)
        if (engine::SpriteRenderer* renderer = r.Get()) renderer->SetEnabled(active);
}

void GUIButton::UpdateDisplay(bool active) {
    if (engine::SpriteRenderer* base = baseCircle.Get()) base->color = active ? activeColor : unactiveColor;
    for (auto& s : sprites)
        if (engine::SpriteRenderer* sprite = s.Get())
            if (sprite->GetObject()->ActiveSelf() != active) sprite->GetObject()->SetActive(active);
    CheckCooldownReady(active);
    UpdateCooldown(active);
}

void GUIButton::CheckCooldownReady(bool active) {
    // Fires on the change from not ready to ready: false, true, true, false, true gives two
    // triggers. isReady starts false, so the first ready update fires as well.
    if (active && !isReady) Trigger("Ready");
    isReady = active;
}

// Empty hook called at the end of UpdateDisplay; EventButton overrides it to draw its ring.
void GUIButton::UpdateCooldown(bool) {}

// Leaves baseCircle alone, whose color each UpdateDisplay sets again.
void GUIButton::ApplyColor(engine::Color color) {
    for (auto& s : sprites)
        if (engine::SpriteRenderer* sprite = s.Get()) sprite->color = color;
}

// ---------------------------------------------------------------------------

void JoystickButton::Describe(engine::TypeBuilder<JoystickButton>& t) {
    t.Base<GUIButton>();
    t.Field("joystickHandler", &JoystickButton::joystickHandler);
}

void JoystickButton::OnEnable() {
    GUIButton::OnEnable();
    // The base enable may have stopped early; the stick is then not listened to.
    if (!enabledStep_) return;
    JoystickHandler* stick = joystickHandler.Get();
    if (!stick) return;
    // The handlers are GUIButton members, so the listener is passed as a GUIButton pointer, in the
    // same form for Add and Remove.
    stick->onDisabled.Add(static_cast<GUIButton*>(this), &GUIButton::OnHidden);
    stick->onEnabled.Add(static_cast<GUIButton*>(this), &GUIButton::OnVisible);
    stick->onPressed.Add(static_cast<GUIButton*>(this), &GUIButton::OnPressed);
    stick->onReleased.Add(static_cast<GUIButton*>(this), &GUIButton::OnReleased);
    // Remembers the stick actually subscribed to, so OnDisable detaches from that one even if
    // joystickHandler has been reassigned meanwhile.
    listened_ = stick;
}

void JoystickButton::OnDisable() {
    GUIButton::OnDisable();
    if (JoystickHandler* stick = listened_.Get()) {
        stick->onDisabled.Remove(static_cast<GUIButton*>(this), &GUIButton::OnHidden);
        stick->onEnabled.Remove(static_cast<GUIButton*>(this), &GUIButton::OnVisible);
        stick->onPressed.Remove(static_cast<GUIButton*>(this), &GUIButton::OnPressed);
        stick->onReleased.Remove(static_cast<GUIButton*>(this), &GUIButton::OnReleased);
    }
    listened_ = nullptr;
}

// ---------------------------------------------------------------------------

void ControlHandling::Describe(engine::TypeBuilder<ControlHandling>& t) {
    t.Field("leftControlPoint", &ControlHandling::leftControlPoint);
    t.Field("rightControlPoint", &ControlHandling::rightControlPoint);
    t.Field("movementButton", &ControlHandling::movementButton);
    t.Field("joystick", &ControlHandling::joystick);
    t.Field("_handling", &ControlHandling::_handling);
}

void ControlHandling::UpdateHandling() {
    bool right = _handling == Handling::RightHanded;
    // The two controls take opposite sides: right-handed puts the stick on the right point and the
    // movement button on the left.
    engine::Object* stickPoint = (right ? rightControlPoint : leftControlPoint).Get();
    engine::Object* movePoint = (right ? leftControlPoint : rightControlPoint).Get();
    auto place = [](engine::Object* control, engine::Object* point) {
        // A missing control or point skips that pair only; the other is still placed.
        if (!control || !point) return;
        control->SetParent(point, false);
        // Zeroing the local position puts the control exactly on its new parent.
        control->GetTransform().SetLocalPosition({0, 0, 0});
    };
    place(joystick.Get(), stickPoint);
    place(movementButton.Get(), movePoint);
}

}  // namespace morvex
