#pragma once
// InputContent: the authored input data the controller-input service starts
// from: actions, map categories, layouts, and the default map of each kind
// of controller per category and layout. Read from a folder
// (content/input/): "actions.json" and every "maps/*.json", in name order.
//
//   actions.json: {"categories": ["Default"], "layouts": ["Default", "Flying"],
//                  "actions": [{"id": 0, "name": "Validate", "type": "Button"},
//                              {"id": 12, "name": "AimHorizontal", "type": "Axis",
//                               "positiveName": "Right", "negativeName": "Left"}]}
//   a map:        {"controller": "Keyboard" | "Mouse" | "Joystick", "category": "Default",
//                  "layout": "Default", "enabled": true,
//                  "bindings": [{"action": "Up", "element": "W"},
//                               {"action": "FlyVertical", "element": "S", "side": "Negative"},
//                               {"action": "Left", "element": "Left Stick X", "range": "Negative"}]}
// Element names: key names (KeyCode.h), mouse names (InputController.h), the
// generic gamepad's names for joysticks (GamepadTemplate.cpp).
//
// Validation: actions, categories and layouts with duplicate or empty names
// or ids refuse the whole file; a map for an unknown category or layout, or a
// second map for the same controller, category and layout, is refused; a
// binding naming an unknown action or element is skipped. Every refusal is
// logged with the file and the entry.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputBinding.h"

namespace engine::input {

struct MapDefinition {
    ControllerType controllerType = ControllerType::Keyboard;
    int categoryId = 0;
    int layoutId = 0;
    bool enabled = true;
    std::vector<InputBinding> bindings;  // ids unset
};

struct InputContent {
    std::vector<InputAction> actions;
    std::vector<std::string> categories;  // id = index
    std::vector<std::string> layouts;     // id = index
    std::vector<MapDefinition> maps;

    bool LoadActions(std::string_view json, std::string_view source = "actions.json");
    bool AddMap(std::string_view json, std::string_view source);
    static std::optional<InputContent> LoadFolder(const std::filesystem::path& folder);

    const InputAction* FindAction(std::string_view name) const;
    int CategoryId(std::string_view name) const;  // -1 when unknown
    int LayoutId(std::string_view name) const;
};

}  // namespace engine::input
