#pragma once
// ActionMapper: one line of the key remapping page, for input player 0's
// keyboard. Pressing its menu button puts the line in focus; the next key
// released (within timeOut seconds of real time) becomes the key of the
// line's button action and of one side of its axis action, replacing their
// old keys but never the arrow keys. Only one line is in focus at a time.
//
// - Set-up (at start) checks the service, player 0's keyboard, the button
//   and glyph, and both actions; a failure logs and leaves the line inert.
// - The registry holds every enabled line. When the last line closes after
//   a change, the layout is saved once through the service's remap store;
//   a change is also saved when the application quits.
// - Refused keys (isAlphaNumericKey false) and the time-out change nothing.
// Main thread only. Statics reset with the harness.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/input/KeyCode.h"

namespace engine {
class Object;
}
namespace engine::input {
class ControllerMap;
class InputPlayer;
}  // namespace engine::input

namespace morvex {

class ControllerButton;
class MenuSimpleButton;

class ActionMapper : public engine::Component {
public:
    // editor-set ------------------------------------------------------------
    engine::Ref<MenuSimpleButton> simpleButton;
    engine::Ref<ControllerButton> controllerButton;
    engine::Ref<engine::Object> pressAKeyLabel;

    // state -------------------------------------------------------------------
    int primaryActionId = -1;
    int secondaryActionId = -1;
    engine::input::InputPlayer* player = nullptr;  // input player 0
    std::vector<int> ElementToDelete;

    // statics -----------------------------------------------------------------
    static inline std::vector<ActionMapper*> actionMappers;  // the enabled lines
    static inline ActionMapper* focus = nullptr;
    static inline float timeOut = 5;  // seconds of real time; 0 or less waits for ever
    static inline bool autoSaveLayout = true;
    static inline bool changedLayout = false;
    static inline bool quitting = false;

    // A second call with the line in focus cancels its wait.
    static void SetFocusOn(ActionMapper* mapper);
    // Clears the focus, reloads player 0's default keyboard maps, refreshes
    // every line, and marks the layout changed so the defaults are saved.
    static void RestoreDefaults();
    static void RefreshAll();
    static void SaveLayout();
    static bool AreAllActionsMapped();
    // Codes 28..276 except the keypad Enter (271).
    static bool isAlphaNumericKey(int keyCode);

    void GotFocus();
    void LoosesFocus();
    int FindUnusedKey(int toAvoid) const;
    bool IsSetUp() const { return setUp_; }

    static void Describe(engine::TypeBuilder<ActionMapper>& t);

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationQuit() override;

private:
    bool SetUp();
    engine::Routine WaitForKey();
    void MapKey(engine::input::ControllerMap& map, engine::input::KeyCode key);
    void ShowGlyph(bool glyphShown);
    static engine::input::ControllerMap* DefaultKeyboardMap();
    static void Unlock();

    bool setUp_ = false;
    engine::RoutineHandle wait_;
};

}  // namespace morvex
