/*
 * Builds the one shared list of generic gamepad elements and looks them up by id, name, or type
 * and index. It also maps a binding to the element it reaches, and picks the label for an element
 * from the pad's family, using the generic name when the family gives none. The name tables are
 * all indexed by the GamepadAxis or GamepadButton value, so their order must follow those enums.
 */
#include "engine/input/GamepadTemplate.h"

namespace engine::input {

namespace {

constexpr std::string_view kAxisNames[kGamepadAxisCount] = {
    "Left Stick X", "Left Stick Y", "Right Stick X", "Right Stick Y", "Left Trigger", "Right Trigger",
};

constexpr std::string_view kButtonNames[kGamepadButtonCount] = {
    "Action Bottom", "Action Right", "Action Left", "Action Top", "Back", "Guide", "Start",
    "Left Stick Button", "Right Stick Button", "Left Shoulder", "Right Shoulder", "D-Pad Up", "D-Pad Down",
    "D-Pad Left", "D-Pad Right", "Misc", "Paddle 1", "Paddle 2", "Paddle 3", "Paddle 4", "Touchpad",
};

// Family names; an empty entry falls back to the template's name.
constexpr std::string_view kXboxButtons[kGamepadButtonCount] = {
    "A", "B", "X", "Y", "View", "Xbox", "Menu", "Left Stick", "Right Stick", "LB", "RB",
    "D-Pad Up", "D-Pad Down", "D-Pad Left", "D-Pad Right", "Share", "P1", "P2", "P3", "P4", "",
};
constexpr std::string_view kXboxAxes[kGamepadAxisCount] = {"Left Stick X", "Left Stick Y", "Right Stick X",
                                                           "Right Stick Y", "LT", "RT"};
constexpr std::string_view kSonyButtons[kGamepadButtonCount] = {
    "Cross", "Circle", "Square", "Triangle", "Share", "PS", "Options", "L3", "R3", "L1", "R1",
    "D-Pad Up", "D-Pad Down", "D-Pad Left", "D-Pad Right", "Mute", "", "", "", "", "Touchpad",
};
constexpr std::string_view kSonyAxes[kGamepadAxisCount] = {"Left Stick X", "Left Stick Y", "Right Stick X",
                                                           "Right Stick Y", "L2", "R2"};
// Nintendo pads are read by position: the bottom button is labelled B.
constexpr std::string_view kNintendoButtons[kGamepadButtonCount] = {
    "B", "A", "Y", "X", "-", "Home", "+", "Left Stick", "Right Stick", "L", "R",
    "D-Pad Up", "D-Pad Down", "D-Pad Left", "D-Pad Right", "Capture", "", "", "", "", "",
};
constexpr std::string_view kNintendoAxes[kGamepadAxisCount] = {"Left Stick X", "Left Stick Y", "Right Stick X",
                                                               "Right Stick Y", "ZL", "ZR"};

}  // namespace

// Ids are handed out in push order, so each equals its position in the list: axes take 0 to 5 and
// buttons 6 to 26. South (button 0) gets id 6 and DPadUp (button 11) gets 17. Lookup by id indexes
// the list directly and depends on this.
GamepadTemplate::GamepadTemplate() {
    int id = 0;
    for (int a = 0; a < kGamepadAxisCount; ++a) elements_.push_back({id++, kAxisNames[a], ElementType::Axis, a});
    for (int b = 0; b < kGamepadButtonCount; ++b) elements_.push_back({id++, kButtonNames[b], ElementType::Button, b});
}

const GamepadTemplate& GamepadTemplate::Generic() {
    // Built on the first call and never changed afterwards, so element pointers taken from it stay
    // good until the program's statics are destroyed.
    static const GamepadTemplate generic;
    return generic;
}

const TemplateElement* GamepadTemplate::FindElement(int id) const {
    return id >= 0 && id < static_cast<int>(elements_.size()) ? &elements_[id] : nullptr;
}

const TemplateElement* GamepadTemplate::FindElement(std::string_view descriptiveName) const {
    for (const TemplateElement& e : elements_)
        if (e.descriptiveName == descriptiveName) return &e;
    return nullptr;
}

const TemplateElement* GamepadTemplate::FindElement(ElementType type, int index) const {
    // Both fields are needed, because axis and button indices overlap: index 0 is the left stick's
    // X axis and also the bottom button.
    for (const TemplateElement& e : elements_)
        if (e.type == type && e.index == index) return &e;
    return nullptr;
}

// Yields one target at most, and none when the binding's type and index match no element. An axis
// target keeps the binding's range, so a binding to half a stick is reported as that half.
int GamepadTemplate::GetElementTargets(const InputBinding& binding, std::vector<TemplateElementTarget>& out) const {
    out.clear();
    if (const TemplateElement* e = FindElement(binding.elementType, binding.elementIndex))
        out.push_back({e, binding.elementType == ElementType::Axis ? binding.range : AxisRange::Full});
    return static_cast<int>(out.size());
}

std::string_view GamepadTemplate::HardwareElementName(GamepadType type, ElementType elementType, int index) {
    bool axis = elementType == ElementType::Axis;
    // Checked against the count for the element's kind before any table is read; index 6 is
    // refused for an axis but is Start for a button.
    if (index < 0 || index >= (axis ? kGamepadAxisCount : kGamepadButtonCount)) return {};
    std::string_view family = GamepadFamilyName(type);
    std::string_view name;
    if (family == "Xbox")
        name = axis ? kXboxAxes[index] : kXboxButtons[index];
    else if (family == "Sony")
        name = axis ? kSonyAxes[index] : kSonyButtons[index];
    else if (family == "Nintendo")
        name = axis ? kNintendoAxes[index] : kNintendoButtons[index];
    // Catches both an empty table entry and a family with no table. Button 0 on a PS4 pad gives
    // "Cross", while on a Virtual pad, whose family is "Gamepad", no branch matches and it gives
    // "Action Bottom".
    if (name.empty()) name = axis ? kAxisNames[index] : kButtonNames[index];
    return name;
}

}  // namespace engine::input
