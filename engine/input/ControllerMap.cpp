/*
 * Keeps an ordered list of input bindings for one controller and finds entries by binding id or by
 * action with linear scans. New and changed bindings go through one entry point, which normalises
 * and names them from the service's actions and the controller's elements before storing them.
 * Lookups hand out pointers into the list itself, so changing the list can leave those pointers
 * dangling.
 */
#include "engine/input/ControllerMap.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/ControllerInput.h"
#include "engine/input/InputController.h"

namespace engine::input {

ControllerMap::ControllerMap(ControllerInput& service, ControllerType controllerType, int controllerId, int categoryId,
                             int layoutId)
    : service_(&service),
      id_(service.NextMapId()),
      controllerType_(controllerType),
      controllerId_(controllerId),
      categoryId_(categoryId),
      layoutId_(layoutId) {}

const InputBinding* ControllerMap::GetBinding(int bindingId) const {
    for (const InputBinding& b : bindings_)
        if (b.id == bindingId) return &b;
    return nullptr;
}

bool ControllerMap::ContainsAction(int actionId) const { return FirstBindingOfAction(actionId) != nullptr; }

std::vector<const InputBinding*> ControllerMap::BindingsOfAction(int actionId) const {
    std::vector<const InputBinding*> out;
    for (const InputBinding& b : bindings_)
        if (b.actionId == actionId) out.push_back(&b);
    return out;
}

const InputBinding* ControllerMap::FirstBindingOfAction(int actionId) const {
    for (const InputBinding& b : bindings_)
        if (b.actionId == actionId) return &b;
    return nullptr;
}

// Erasing moves the later bindings down one place: their order holds, but earlier pointers to them
// no longer reach the same binding.
bool ControllerMap::DeleteBinding(int bindingId) {
    auto it = std::find_if(bindings_.begin(), bindings_.end(), [&](const InputBinding& b) { return b.id == bindingId; });
    if (it == bindings_.end()) return false;
    bindings_.erase(it);
    return true;
}

// Besides checking, this writes the derived fields (range and both display names) into its
// argument, so it must run before the binding is compared or stored.
bool ControllerMap::Validate(InputBinding& binding) const {
    const InputAction* action = service_->FindAction(binding.actionId);
    if (!action) {
        Log::Error("Binding refused: no action has id " + std::to_string(binding.actionId));
        return false;
    }
    if (!InputController::HasElement(controllerType_, binding.elementType, binding.elementIndex)) {
        Log::Error("Binding refused for action " + action->name + ": the " + std::string(ControllerTypeName(controllerType_)) +
                   " has no " + (binding.elementType == ElementType::Button ? "button " : "axis ") +
                   std::to_string(binding.elementIndex));
        return false;
    }
    // With one fixed range for buttons, the duplicate search below matches two bindings of the
    // same button even if they were passed in with different ranges.
    if (binding.elementType == ElementType::Button) binding.range = AxisRange::Full;
    if (action->type == InputActionType::Button) {
        binding.descriptiveName = action->descriptiveName.empty() ? action->name : action->descriptiveName;
    } else {
        const std::string& side =
            binding.pole == Pole::Positive ? action->positiveDescriptiveName : action->negativeDescriptiveName;
        binding.descriptiveName = side.empty() ? action->name : side;
    }
    binding.elementIdentifierName =
        service_->ElementNameFor(controllerType_, controllerId_, binding.elementType, binding.elementIndex);
    return true;
}

int ControllerMap::ReplaceOrCreateBinding(InputBinding binding) {
    if (!Validate(binding)) return -1;
    auto it = bindings_.end();
    if (binding.id >= 0)
        it = std::find_if(bindings_.begin(), bindings_.end(), [&](const InputBinding& b) { return b.id == binding.id; });
    // Reached with the end iterator when the id was negative or not found. Pole and range are part
    // of the match, so one axis can drive both sides of an action through two separate bindings.
    if (it == bindings_.end())
        it = std::find_if(bindings_.begin(), bindings_.end(), [&](const InputBinding& b) {
            return b.actionId == binding.actionId && b.pole == binding.pole && b.elementType == binding.elementType &&
                   b.elementIndex == binding.elementIndex && b.range == binding.range;
        });
    if (it != bindings_.end()) {
        // The stored id wins over the passed one, so a binding matched by content keeps the id
        // that callers already hold.
        binding.id = it->id;
        *it = std::move(binding);
        return it->id;
    }
    binding.id = service_->NextBindingId();
    bindings_.push_back(std::move(binding));
    return bindings_.back().id;
}

}  // namespace engine::input
