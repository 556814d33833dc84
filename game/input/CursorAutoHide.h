#pragma once
// CursorAutoHide: when the mouse cursor shows, and which image it wears in
// play. Visible while the main player's controller model is the mouse or the
// keyboard and the game state allows it (cursorVisible, or a pause with
// cursorVisibleInPause) or a popup is open; during a video only for
// movedRecentlyTimeout seconds after each mouse movement; always for the
// credits cutscene. In play it wears attackHoverCursor. A cursor that hides
// is locked with lockCursorWhileInvisible.
//
// - Start: with mouse use it refreshes; without, its object is deactivated.
// - Late frame: the mouse movement is noted and the cursor refreshed.
// In play, while the main player's aim stick has its button held, the state
// is Pressed (attackPressCursor) and hideWhenUsingLightbeam hides the cursor.

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Type.h"
#include "engine/input/Cursor.h"
#include "game/base/GameState.h"

namespace morvex {

class CursorAutoHide : public engine::Component {
public:
    enum class CursorState : int { Pointer = 0, Hover = 1, Pressed = 2 };

    // fields --------------------------------------------------------------
    // The states in which the cursor may show; every state unless authored.
    std::vector<GameState> cursorVisible{GameState::Startup, GameState::Menu,      GameState::Play,    GameState::Pause,
                                         GameState::Spectator, GameState::Cutscene, GameState::GameOver};
    bool cursorVisibleInPause = true;
    bool lockCursorWhileInvisible = true;
    bool onlyInGame = true;
    float movedRecentlyTimeout = 2;  // seconds of real time
    bool hideWhenUsingLightbeam = false;
    engine::Vector2 lastMousePosition{0, 0};
    bool hasMovedRecently = false;
    double lastMoveTime = 0;
    // PNG files by content path (InputTypes.cpp reads them).
    engine::Asset<engine::input::CursorImage> attackHoverCursor, attackPressCursor;
    engine::Vector2 cursorHotspot{0, 0};
    CursorState cursorState = CursorState::Pointer;

    void RefreshCursorVisibility();

    static void Describe(engine::TypeBuilder<CursorAutoHide>& t);

protected:
    void OnStart() override;
    void OnLateFrame() override;

private:
    bool AllowedState() const;
};

}  // namespace morvex

template <>
struct engine::EnumNames<morvex::GameState> {
    static constexpr engine::EnumName<morvex::GameState> values[] = {
        {"Startup", morvex::GameState::Startup},   {"Menu", morvex::GameState::Menu},
        {"Play", morvex::GameState::Play},         {"Pause", morvex::GameState::Pause},
        {"Spectator", morvex::GameState::Spectator}, {"Cutscene", morvex::GameState::Cutscene},
        {"GameOver", morvex::GameState::GameOver}};
};
