#pragma once
// GamepadTemplate: the generic gamepad, whose elements have descriptive
// names that mean the same on every pad ("Action Bottom", "Left Stick X").
// Content maps for joysticks are written against these names; each real pad
// also has its own element names by family (Xbox "A", Sony "Cross",
// Nintendo "B" for the same bottom button), used as a binding's element name.
//
// One template exists (Generic()); every joystick read through SDL's
// standard layout has it. Template element ids: the six axes 0..5, then the
// buttons from 6 in GamepadButton order.

#include <string_view>
#include <vector>

#include "engine/input/Gamepad.h"
#include "engine/input/InputBinding.h"

namespace engine::input {

struct TemplateElement {
    int id = -1;
    std::string_view descriptiveName;
    ElementType type = ElementType::Button;
    int index = 0;  // GamepadButton or GamepadAxis
};

struct TemplateElementTarget {
    const TemplateElement* element = nullptr;
    AxisRange range = AxisRange::Full;
};

class GamepadTemplate {
public:
    static const GamepadTemplate& Generic();

    std::string_view Name() const { return "Gamepad"; }
    const std::vector<TemplateElement>& Elements() const { return elements_; }
    const TemplateElement* FindElement(int id) const;
    const TemplateElement* FindElement(std::string_view descriptiveName) const;
    const TemplateElement* FindElement(ElementType type, int index) const;

    // The template elements a joystick binding reaches, written into `out`
    // (cleared first, so callers reuse one list). Returns how many.
    int GetElementTargets(const InputBinding& binding, std::vector<TemplateElementTarget>& out) const;

    // The element's own name on a pad of that family; empty for an unknown element.
    static std::string_view HardwareElementName(GamepadType type, ElementType elementType, int index);

private:
    GamepadTemplate();
    std::vector<TemplateElement> elements_;
};

}  // namespace engine::input
