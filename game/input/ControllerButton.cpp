/*
 * Shows the glyph for an action by asking ControllerManager for the current controller, its model
 * and the matching sprite. Refresh is the centre: it runs on enabling and on each controller
 * change, stores the glyph and its second frame, and starts GlyphLoop if they differ. The loop
 * reads those two members afresh at each step, so a later Refresh changes what it shows without
 * restarting it.
 */
#include "game/input/ControllerButton.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameParameters.h"
#include "game/player/Player.h"
#include "game/ui/MenuSimpleButton.h"

namespace morvex {

// The player, the forced controller and the forced model are not registered here; code sets them,
// as ActionMapper::SetUp does for the last two.
void ControllerButton::Describe(engine::TypeBuilder<ControllerButton>& t) {
    t.Field("button", &ControllerButton::button);
    t.Field("actionName", &ControllerButton::actionName);
    t.Field("secondaryActionName", &ControllerButton::secondaryActionName);
    t.Field("forceMouseIcon", &ControllerButton::forceMouseIcon);
    t.Field("background", &ControllerButton::background);
    t.Field("spriteRenderer", &ControllerButton::spriteRenderer);
}

void ControllerButton::OnEnable() {
    GameParameters* parameters = GameParameters::Instance();
    if (!parameters || !parameters->useController) {
        GetObject()->SetActive(false);
        return;
    }
    FindButton();
    Refresh();
    // Removing before adding keeps a single subscription, so one controller change does not
    // refresh the glyph twice.
    ControllerManager::onControllerChange.Remove(this, &ControllerButton::Refresh);
    ControllerManager::onControllerChange.Add(this, &ControllerButton::Refresh);
}

void ControllerButton::OnDisable() {
    // A glyph loop left running would run beside the next one after re-enabling.
    StopRoutine(glyphRoutine);
    glyphRoutine = {};
    ControllerManager::onControllerChange.Remove(this, &ControllerButton::Refresh);
}

void ControllerButton::FindButton() {
    // A button that is already set wins over the search, and the nearest object wins within it.
    if (button) return;
    engine::Object* o = GetObject();
    for (int depth = 0; o && depth <= 4; ++depth, o = o->Parent())
        if (MenuSimpleButton* b = o->GetComponent<MenuSimpleButton>()) {
            button = b;
            return;
        }
}

engine::SpriteRenderer* ControllerButton::Renderer() {
    // Looked up on first use and kept. It can still be null, which is why callers test the result.
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
    return spriteRenderer.Get();
}

void ControllerButton::Refresh() {
    // The secondary action is tried when the first gives no glyph. Both calls write glyph, so a
    // second miss leaves it null and hides the background.
    if (!UpdateGlyphWithActionName(actionName)) UpdateGlyphWithActionName(secondaryActionName);
    if (ControllerManager* m = ControllerManager::Instance())
        secondGlyph = m->GetSecondaryGlyph(glyph);
    else
        secondGlyph = glyph;
    AnimateGlyph();
    if (engine::SpriteRenderer* b = background.Get()) b->SetEnabled(glyph != nullptr);
}

bool ControllerButton::UpdateGlyphWithActionName(std::string_view action) {
    ControllerManager* m = ControllerManager::Instance();
    if (!m) return false;
    MenuSimpleButton* b = button.Get();
    engine::input::InputPlayer* inputPlayer = nullptr;
    // Without a player from either source the pointer stays null, which the manager reads as the
    // main player.
    if (b && b->player)
        inputPlayer = b->player->inputPlayer;
    else if (player)
        inputPlayer = player->inputPlayer;
    engine::input::InputController* controller = m->GetCurrentController(inputPlayer);
    ControllerManager::ControllerModel model = m->GetModelFor(controller);
    if (model == ControllerManager::ControllerModel::Mouse && !forceMouseIcon) model = ControllerManager::ControllerModel::Keyboard;
    // Comes after the mouse rule, so a forced controller keeps its forcedModel unchanged.
    if (engine::input::InputController* forced = forcedController.Get()) {
        controller = forced;
        model = forcedModel;
    }
    // A caller without an action name falls back on the input name of the menu button.
    if (action.empty() && b) action = b->inputName;
    glyph = action.empty() ? nullptr : m->GetGlyphWithAction(action, controller, model, inputPlayer);
    if (engine::SpriteRenderer* r = Renderer()) r->sprite = glyph;
    return glyph != nullptr;
}

void ControllerButton::SetVisible(bool visible) {
    if (engine::SpriteRenderer* r = Renderer()) r->SetEnabled(visible);
}

void ControllerButton::AnimateGlyph() {
    // An equal second glyph means there is no second frame. The running check prevents two loops
    // from writing the same sprite in turns.
    if (!secondGlyph || secondGlyph == glyph || glyphRoutine.IsRunning() || !GetObject()->ActiveInHierarchy()) return;
    glyphRoutine = StartRoutine(GlyphLoop());
}

engine::Routine ControllerButton::GlyphLoop() {
    for (;;) {
        if (engine::SpriteRenderer* r = Renderer()) r->sprite = glyph;
        // Each frame stays for 0.9 to 1.1 seconds, so a full turn takes between 1.8 and 2.2.
        co_await engine::WaitSeconds{engine::Random::Global().Range(0.9f, 1.1f)};
        if (engine::SpriteRenderer* r = Renderer()) r->sprite = secondGlyph;
        co_await engine::WaitSeconds{engine::Random::Global().Range(0.9f, 1.1f)};
    }
}

}  // namespace morvex
