#pragma once
// ControllerInput: the controller-input service. Input players by id, named
// actions and axes read per player, map categories and layouts, bindings,
// the keyboard, the mouse and hot-plugged joysticks with automatic
// assignment, connect and disconnect events, vibration, fixed-step
// button-released callbacks, and a store for remapped keys.
//
// - Created by the app (or a test) after its RawInput, on the same World:
//   players update on RawInput::onPolled (phase 1, Frame.h), and the fixed-step
//   loop runs as a physics-phase system once per fixed step. Destroy it
//   before the RawInput and the World. The newest one is Current().
// - Content (InputContent) gives the actions, categories, layouts and the
//   default maps; every player gets a keyboard and a mouse map set, but only
//   players given the keyboard or mouse read them (player 0 by default).
// - Joysticks: each connecting pad becomes an InputController; with
//   automatic assignment it goes to the first player (in id order) below the
//   per-player limit, playing players only when so set. A disconnect first
//   takes the pad from its player (releasing what it held), then raises
//   onControllerDisconnected, then frees the controller.
// - Unknown action names log once and read as zero (InputPlayer.h).
// Main thread only.

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Statics.h"
#include "engine/input/ControllerInputSettings.h"
#include "engine/input/InputContent.h"
#include "engine/input/InputController.h"
#include "engine/input/InputPlayer.h"

namespace engine {
class World;
}

namespace engine::input {

class RawInput;
class RemapStore;
struct GamepadState;

struct ControllerStatusChangedEventArgs {
    ControllerType controllerType = ControllerType::Joystick;
    int controllerId = -1;
    std::string name;          // the controller's name (the pad's family)
    std::string hardwareName;  // the device's own name
};

class ControllerInput {
public:
    ControllerInput(World& world, RawInput& raw, InputContent content, ControllerInputSettings settings = {});
    ~ControllerInput();
    ControllerInput(const ControllerInput&) = delete;
    ControllerInput& operator=(const ControllerInput&) = delete;

    static ControllerInput* Current() { return current_; }
    const ControllerInputSettings& Settings() const { return settings_; }
    RawInput& Raw() { return *raw_; }

    // players -----------------------------------------------------------
    int PlayerCount() const { return static_cast<int>(players_.size()); }
    // Null for an id outside 0..PlayerCount()-1.
    InputPlayer* GetPlayer(int id) const;
    std::vector<InputPlayer*> Players() const;

    // actions, categories, layouts --------------------------------------
    const std::vector<InputAction>& Actions() const { return content_.actions; }
    const InputAction* FindAction(std::string_view name) const;
    const InputAction* FindAction(int id) const;
    int ActionIndex(int actionId) const;  // -1 when unknown
    const std::vector<std::string>& Categories() const { return content_.categories; }
    const std::vector<std::string>& Layouts() const { return content_.layouts; }
    int CategoryId(std::string_view name) const { return content_.CategoryId(name); }
    int LayoutId(std::string_view name) const { return content_.LayoutId(name); }
    const InputContent& Content() const { return content_; }
    // Replaces the content; every player's maps are rebuilt from it.
    void SetContent(InputContent content);

    // controllers -------------------------------------------------------
    InputController& Keyboard() { return *keyboard_; }
    InputController& Mouse() { return *mouse_; }
    std::vector<InputController*> Joysticks() const;
    int JoystickCount() const { return static_cast<int>(joysticks_.size()); }
    InputController* GetJoystick(int id) const;
    InputController* FindController(ControllerType type, int id) const;
    // The player holding the joystick, or null.
    InputPlayer* OwnerOf(const InputController& joystick) const;
    // The generic gamepad every joystick has.
    const GamepadTemplate& GenericGamepad() const { return GamepadTemplate::Generic(); }

    // assignment --------------------------------------------------------
    int MaxJoysticksPerPlayer() const { return settings_.maxJoysticksPerPlayer; }
    void SetMaxJoysticksPerPlayer(int max) { settings_.maxJoysticksPerPlayer = max < 0 ? 0 : max; }
    void SetAutoAssignJoysticks(bool on) { settings_.autoAssignJoysticks = on; }
    void SetAssignJoysticksToPlayingPlayersOnly(bool on) { settings_.assignJoysticksToPlayingPlayersOnly = on; }
    // Gives every joystick no player holds to the first player with room.
    void AutoAssignJoysticks();

    // events ------------------------------------------------------------
    Event<const ControllerStatusChangedEventArgs&> onControllerConnected;
    Event<const ControllerStatusChangedEventArgs&> onControllerDisconnected;

    // remapped keys -----------------------------------------------------
    // Not owned; loads what it holds at once. Null removes it.
    void SetUserDataStore(RemapStore* store);
    RemapStore* UserDataStore() const { return store_; }

    // plumbing for players and maps --------------------------------------
    int NextBindingId() { return nextBindingId_++; }
    int NextMapId() { return nextMapId_++; }
    std::string ElementNameFor(ControllerType type, int controllerId, ElementType elementType, int index) const;
    // Logs "Unknown input action: <name>" the first time a name is asked for.
    void WarnUnknownAction(std::string_view name) const;

private:
    void OnGamepadConnected(const GamepadState& pad);
    void OnGamepadDisconnected(const GamepadState& pad);
    void UpdateFrame();
    void UpdateFixedStep();
    void IndexActions();

    static inline ControllerInput* current_ = nullptr;
    static StaticReset statics_;

    World* world_;
    RawInput* raw_;
    InputContent content_;
    ControllerInputSettings settings_;
    std::unique_ptr<InputController> keyboard_, mouse_;
    std::vector<std::unique_ptr<InputController>> joysticks_;
    std::vector<std::unique_ptr<InputPlayer>> players_;
    RemapStore* store_ = nullptr;
    int nextJoystickId_ = 0;
    int nextBindingId_ = 1;
    int nextMapId_ = 1;
    int fixedSystem_ = 0;
    std::unordered_map<int, int> actionIndex_;  // action id -> index in Actions()
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine::input
