#pragma once
// InputPlayer: one local player of the controller-input service. It holds
// controllers (the keyboard and the mouse when given them, joysticks by
// assignment) and one map per controller, category and layout, and answers
// actions by name or id from every enabled map of a controller it holds.
//
// - Action state is worked out once per frame in phase 1, after the raw
//   input, and again for the fixed-step loop at each fixed step, where
//   onButtonJustReleased fires (so it may fire several times in one rendered
//   frame, or in none).
// - Value of an action: the strongest push on its positive side minus the
//   strongest on its negative side (W and Up together still read 1; W and S
//   cancel). A button action is held while any binding is pressed; an axis
//   action while its value is not 0.
// - A controller taken away (unplugged, removed, disabled) simply stops
//   contributing: whatever it held is released in that same frame.
// - An unknown action name or id logs a warning once and reads as not held, 0.
// - Map enable states are remembered per controller kind, category and
//   layout, so a pad assigned later starts with the layout in force.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/ControllerMap.h"
#include "engine/input/InputBinding.h"
#include "engine/input/InputController.h"

namespace engine::input {

class ControllerInput;
class InputPlayer;

// What a fixed-step input callback is told.
struct InputActionEventData {
    InputPlayer* player = nullptr;
    int actionId = -1;
    std::string_view actionName;
    uint8_t sources = 0;  // bit per ControllerType that drove the action

    bool IsCurrentInputSource(ControllerType type) const { return sources & (1u << static_cast<int>(type)); }
};

class InputPlayer {
public:
    InputPlayer(ControllerInput& service, int id);
    InputPlayer(const InputPlayer&) = delete;
    InputPlayer& operator=(const InputPlayer&) = delete;

    int id() const { return id_; }
    const std::string& name() const { return name_; }
    bool isPlaying = true;

    // actions -----------------------------------------------------------
    bool GetButton(std::string_view action) const;
    bool GetButtonDown(std::string_view action) const;
    bool GetButtonUp(std::string_view action) const;
    float GetAxis(std::string_view action) const;
    bool GetButton(int actionId) const;
    bool GetButtonDown(int actionId) const;
    bool GetButtonUp(int actionId) const;
    float GetAxis(int actionId) const;

    // Fires from the fixed-step loop when an action stopped being held since
    // the previous fixed step (a button let go, an axis back at 0).
    Event<const InputActionEventData&> onButtonJustReleased;

    // controllers -------------------------------------------------------
    bool HasKeyboard() const { return hasKeyboard_; }
    bool HasMouse() const { return hasMouse_; }
    void SetHasKeyboard(bool has) { hasKeyboard_ = has; }
    void SetHasMouse(bool has) { hasMouse_ = has; }
    // The service's keyboard and mouse, or null when this player has none.
    InputController* Keyboard() const;
    InputController* Mouse() const;
    std::vector<InputController*> Joysticks() const;
    // The first joystick still held, or null; unlike Joysticks(), allocates nothing.
    InputController* FirstJoystick() const;
    int JoystickCount() const { return static_cast<int>(joysticks_.size()); }
    bool HasJoystick(const InputController& joystick) const;
    // The controller that last had activity among this player's; null before any.
    InputController* LastActiveController() const { return lastActive_.Get(); }

    // Gives the joystick to this player (taking it from any other player by
    // default) and creates its maps. False for a non-joystick, or when it is
    // held elsewhere and `removeFromOtherPlayers` is false.
    bool AddJoystick(InputController& joystick, bool removeFromOtherPlayers = true);
    bool RemoveJoystick(InputController& joystick);
    void RemoveAllJoysticks();

    // maps --------------------------------------------------------------
    std::vector<ControllerMap*> Maps() const;
    // The same maps in the same order, without a copy (valid until maps change).
    std::span<const std::unique_ptr<ControllerMap>> MapsView() const { return maps_; }
    std::vector<ControllerMap*> GetMaps(ControllerType type, int controllerId) const;
    ControllerMap* GetMap(ControllerType type, int controllerId, int categoryId, int layoutId) const;
    // The first map of that controller in the category (any layout).
    ControllerMap* GetFirstMapInCategory(ControllerType type, int controllerId, int categoryId) const;

    // Enables or disables the maps of a kind of controller in a category, of
    // one layout (by name) or of every layout (empty). Unknown names log and
    // change nothing.
    void SetMapsEnabled(bool enabled, ControllerType type, std::string_view category, std::string_view layout = {});
    void SetAllMapsEnabled(bool enabled, ControllerType type);
    // Throws away this player's maps of that kind and recreates them from
    // content, with their authored enable states.
    void LoadDefaultMaps(ControllerType type);

    // The first binding of the action on that controller, over this player's
    // maps in order (enabled maps only unless asked); null when none.
    const InputBinding* GetFirstBindingWithAction(const InputController& controller, int actionId,
                                                  bool enabledMapsOnly = true) const;

    // service plumbing --------------------------------------------------
    void UpdateFrame();
    void UpdateFixedStep();
    void RebuildMaps();  // after content changes

private:
    struct Sample {
        float positive = 0, negative = 0;
        bool pressed = false;
        uint8_t sources = 0;
    };
    struct ActionState {
        float value = 0;
        bool held = false, wasHeld = false;
        uint8_t sources = 0;
        bool fixedHeld = false, fixedWasHeld = false;
        uint8_t fixedSources = 0;
    };
    using RuleKey = std::tuple<int, int, int>;  // controller type, category, layout

    const ActionState* State(std::string_view action) const;
    const ActionState* State(int actionId) const;
    void Evaluate(std::vector<Sample>& samples) const;
    void CreateMaps(ControllerType type, int controllerId);
    void DeleteMaps(ControllerType type, int controllerId);
    void ResetRules(ControllerType type);
    // Fills `out` (cleared first): mouse, keyboard, then joysticks.
    void HeldControllers(std::vector<InputController*>& out) const;

    ControllerInput* service_;
    int id_;
    std::string name_;
    bool hasKeyboard_ = false, hasMouse_ = false;
    std::vector<Ref<InputController>> joysticks_;
    Ref<InputController> lastActive_;
    std::vector<InputController*> held_;  // reused by UpdateFrame
    std::vector<std::unique_ptr<ControllerMap>> maps_;
    std::map<RuleKey, bool> mapRules_;
    std::vector<ActionState> states_;          // by action index
    mutable std::vector<Sample> samples_;      // scratch, reused every update
};

}  // namespace engine::input
