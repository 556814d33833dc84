#pragma once
// PauseButton: the in-run pause control. Its menu button (touch, mouse, and
// its input action, "Menu" in the shipped scene: Escape, a pad's Start)
// shows exactly while the state is Play; a press pauses the game manually
// when it is not paused yet. The component sits on an object of its own
// above the button's, which it hides and shows.

#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "engine/core/Component.h"
#include "game/base/GameState.h"

namespace morvex {

class GameManager;
class MenuSimpleButton;

class PauseButton : public engine::Component {
public:
    engine::Ref<MenuSimpleButton> pauseButton;

    static void Describe(engine::TypeBuilder<PauseButton>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGameStateChange(GameState state);
    void OnPressed(MenuSimpleButton* button);
    void Show(bool shown);

    engine::Ref<MenuSimpleButton> listenedButton_;
    engine::Ref<GameManager> listenedGame_;
};

}  // namespace morvex
