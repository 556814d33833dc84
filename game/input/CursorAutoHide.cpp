/*
 * Samples the mouse once per late frame and turns the result, with the controller model and the
 * game's state, into a cursor image and a visibility. The movement fields carry over between
 * frames, and cursorState remembers the image last set. The raw input is written to only when the
 * image or the visibility has to change.
 */
#include "game/input/CursorAutoHide.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/RawInput.h"
#include "game/input/JoystickHandler.h"
#include "game/player/PlayerControls.h"
#include "game/core/GameManager.h"
#include "game/core/GameParameters.h"
#include "game/input/ControllerManager.h"
#include "game/story/CutscenesDirector.h"
#include "game/story/VideoManager.h"
#include "game/ui/DialogWindow.h"

namespace morvex {

// The movement fields and cursorState are not registered; they are run-time state and start from
// their defaults.
void CursorAutoHide::Describe(engine::TypeBuilder<CursorAutoHide>& t) {
    t.Field("cursorVisible", &CursorAutoHide::cursorVisible);
    t.Field("cursorVisibleInPause", &CursorAutoHide::cursorVisibleInPause);
    t.Field("lockCursorWhileInvisible", &CursorAutoHide::lockCursorWhileInvisible);
    t.Field("onlyInGame", &CursorAutoHide::onlyInGame);
    t.Field("movedRecentlyTimeout", &CursorAutoHide::movedRecentlyTimeout);
    t.Field("hideWhenUsingLightbeam", &CursorAutoHide::hideWhenUsingLightbeam);
    t.Field("cursorHotspot", &CursorAutoHide::cursorHotspot);
    t.Field("attackHoverCursor", &CursorAutoHide::attackHoverCursor);
    t.Field("attackPressCursor", &CursorAutoHide::attackPressCursor);
}

void CursorAutoHide::OnStart() {
    GameParameters* parameters = GameParameters::Instance();
    if (parameters && parameters->useMouse)
        RefreshCursorVisibility();
    else
        GetObject()->SetActive(false);
}

void CursorAutoHide::OnLateFrame() {
    engine::input::RawInput* raw = engine::input::RawInput::Current();
    if (!raw) return;
    engine::Vector2 position = raw->MousePosition();
    double now = engine::Time::RealtimeSinceStartup();
    bool moved = position.x != lastMousePosition.x || position.y != lastMousePosition.y;
    // A stored (0, 0) stands for no sample yet, so the jump to the first real position does not
    // count as movement.
    if ((lastMousePosition.x != 0 || lastMousePosition.y != 0) && moved) {
        hasMovedRecently = true;
        lastMoveTime = now;
    }
    RefreshCursorVisibility();
    lastMousePosition = position;
    // Runs after the refresh, so an expiry takes effect on the next late frame. With a timeout of
    // 2 and a last move at 10.0, the flag survives 12.0 and drops at the first frame past it.
    if (hasMovedRecently && now - lastMoveTime > movedRecentlyTimeout) hasMovedRecently = false;
}

bool CursorAutoHide::AllowedState() const {
    if (!GameManager::HasInstance()) return true;  // no state to refuse it in
    GameManager* game = GameManager::Instance();
    if (std::find(cursorVisible.begin(), cursorVisible.end(), game->state()) != cursorVisible.end()) return true;
    // A pause allows the cursor even when the current state is absent from cursorVisible.
    return cursorVisibleInPause && game->isPaused;
}

void CursorAutoHide::RefreshCursorVisibility() {
    engine::input::RawInput* raw = engine::input::RawInput::Current();
    ControllerManager* manager = ControllerManager::Instance();
    if (!raw || !manager) return;
    using Model = ControllerManager::ControllerModel;
    Model model = manager->GetCurrentModel();
    bool visible = (model == Model::Mouse || model == Model::Keyboard) && (AllowedState() || DialogWindow::currentDialog);
    // The checks from here on override the earlier result, so their order matters. A video
    // replaces it outright: recent movement shows the cursor even with a gamepad, and stillness
    // hides it even with a dialog open.
    if (VideoManager::HasInstance() && VideoManager::Instance()->isPlaying) visible = hasMovedRecently;
    if (CutscenesDirector* director = CutscenesDirector::instance.Get())
        if (director->animationToPlay == "CreditsOption") visible = true;

    CursorState state = CursorState::Hover;
    if (!GameManager::HasInstance() || GameManager::Instance()->state() != GameState::Play || GameManager::Instance()->isPaused) {
        state = CursorState::Pointer;
    } else if (PlayerControls* controls = GameManager::Instance()->mechanics.Get()) {
        if (JoystickHandler* stick = controls->joystick.Get(); stick && stick->isButtonPressed()) {
            state = CursorState::Pressed;
            // Comes last, so a held aim button wins over every reason to show the cursor.
            if (hideWhenUsingLightbeam) visible = false;
        }
    }
    // cursorState starts as Pointer, so no image is set until the state first differs from that.
    if (state != cursorState) {
        cursorState = state;
        switch (state) {
            case CursorState::Pointer: raw->SetCursorImage(nullptr, cursorHotspot); break;
            case CursorState::Hover: raw->SetCursorImage(attackHoverCursor.value, cursorHotspot); break;
            case CursorState::Pressed: raw->SetCursorImage(attackPressCursor.value, cursorHotspot); break;
        }
    }
    // Asks the input for the actual visibility instead of a stored copy, so a change made
    // elsewhere is corrected on the next refresh. The lock mode is set only along with a
    // visibility change.
    if (raw->CursorVisible() != visible) {
        raw->SetCursorLockMode(!visible && lockCursorWhileInvisible ? engine::input::CursorLockMode::Locked
                                                                   : engine::input::CursorLockMode::None);
        raw->SetCursorVisible(visible);
    }
}

}  // namespace morvex
