/*
 * Shows a menu button during Play and turns its press into a pause. OnEnable sets the visibility
 * from the current state and then subscribes to the button and the game, whose state changes drive
 * Show from there on.
 */
#include "game/ui/PauseButton.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "game/core/GameManager.h"
#include "game/ui/MenuSimpleButton.h"

namespace morvex {

void PauseButton::Describe(engine::TypeBuilder<PauseButton>& t) { t.Field("pauseButton", &PauseButton::pauseButton); }

void PauseButton::OnEnable() {
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    // Shown exactly in Play, from the state it finds.
    Show(game && game->state() == GameState::Play);
    if (MenuSimpleButton* button = pauseButton.Get()) {
        button->onPressed.Add(this, &PauseButton::OnPressed);
        listenedButton_ = button;
    }
    if (game) {
        game->onGameStateChange.Add(this, &PauseButton::OnGameStateChange);
        listenedGame_ = game;
    }
}

void PauseButton::OnDisable() {
    // The subscriptions are removed from the remembered objects, so this stays right even if
    // pauseButton was pointed elsewhere since OnEnable.
    if (MenuSimpleButton* button = listenedButton_.Get()) button->onPressed.Remove(this, &PauseButton::OnPressed);
    if (GameManager* game = listenedGame_.Get()) game->onGameStateChange.Remove(this, &PauseButton::OnGameStateChange);
    listenedButton_ = nullptr;
    listenedGame_ = nullptr;
}

void PauseButton::OnGameStateChange(GameState state) { Show(state == GameState::Play); }

void PauseButton::OnPressed(MenuSimpleButton*) {
    GameManager* game = listenedGame_.Get();
    // The state is tested here too, because Show leaves a button on this component's own object
    // visible in other states.
    if (!game || game->isPaused || game->state() != GameState::Play) return;
    game->PauseGame(true);
}

void PauseButton::Show(bool shown) {
    MenuSimpleButton* button = pauseButton.Get();
    if (!button || button->GetObject() == GetObject()) return;  // never hides its own object
    button->GetObject()->SetActive(shown);
}

}  // namespace morvex
