#pragma once
// ControllerButton: the glyph of the controller element bound to an action
// (a gamepad button, a key), next to a menu button or on its own, animated
// when the glyph has a second frame (ControllerManager::animatedGlyphs).
//
// - Enabled: without controller use the object is deactivated; otherwise the
//   button is found (own object, then up to four ancestors), the glyph
//   refreshed and Refresh subscribed to ControllerManager::onControllerChange.
//   Disabled: the animation stops and the subscription goes.
// - The glyph shows the main player's current model (the button's player's,
//   else `player`'s, when set); the mouse shows key glyphs unless
//   forceMouseIcon. A forced controller shows its bindings with forcedModel.
// - background is shown exactly while there is a glyph.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/input/InputController.h"
#include "game/input/ControllerManager.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace morvex {

class MenuSimpleButton;
class Player;

class ControllerButton : public engine::Component {
public:
    // fields --------------------------------------------------------------
    engine::Ref<MenuSimpleButton> button;
    engine::Ref<Player> player;
    std::string actionName;
    std::string secondaryActionName;
    bool forceMouseIcon = false;
    engine::Ref<engine::input::InputController> forcedController;
    ControllerManager::ControllerModel forcedModel = ControllerManager::ControllerModel::Keyboard;
    engine::Ref<engine::SpriteRenderer> background;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    // state ---------------------------------------------------------------
    engine::RoutineHandle glyphRoutine;
    std::shared_ptr<engine::Sprite> glyph, secondGlyph;

    // The glyph of actionName, else of secondaryActionName; the animation
    // starts when it can; the background follows.
    void Refresh();
    // Looks the action's glyph up and shows it; false when there is none.
    bool UpdateGlyphWithActionName(std::string_view action);
    void SetVisible(bool visible);
    // Finds the button when unset: on this object or up to four ancestors.
    void FindButton();

    static void Describe(engine::TypeBuilder<ControllerButton>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void AnimateGlyph();
    engine::Routine GlyphLoop();
    engine::SpriteRenderer* Renderer();
};

}  // namespace morvex
