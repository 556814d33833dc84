#pragma once
// ControllerMap: the bindings of one controller of one player in one map
// category and layout ("Default"/"Default", "Default"/"Flying"). A player
// holds maps per controller; only enabled maps drive actions.
//
// Bindings keep their order; ids are unique over the whole service.
// ReplaceOrCreateBinding validates what it is given (a known action, an
// element this kind of controller has) and refuses the rest with a log line,
// so a map never holds a binding that cannot be read.

#include <string>
#include <vector>

#include "engine/input/InputBinding.h"

namespace engine::input {

class ControllerInput;

class ControllerMap {
public:
    ControllerMap(ControllerInput& service, ControllerType controllerType, int controllerId, int categoryId,
                  int layoutId);

    // identity ----------------------------------------------------------
    int id() const { return id_; }
    ControllerType controllerType() const { return controllerType_; }
    int controllerId() const { return controllerId_; }
    int categoryId() const { return categoryId_; }
    int layoutId() const { return layoutId_; }
    bool enabled = true;

    // bindings ----------------------------------------------------------
    const std::vector<InputBinding>& Bindings() const { return bindings_; }
    const InputBinding* GetBinding(int bindingId) const;
    bool ContainsAction(int actionId) const;
    // Bindings of the action, in map order (pointers valid until the map changes).
    std::vector<const InputBinding*> BindingsOfAction(int actionId) const;
    const InputBinding* FirstBindingOfAction(int actionId) const;

    // False when no binding has that id.
    bool DeleteBinding(int bindingId);
    void ClearBindings() { bindings_.clear(); }

    // `binding.id` names the binding to replace; when it is not in this map
    // (or -1), a binding of the same action, side and element is replaced,
    // else a new one is added. Returns the binding's id, or -1 when refused.
    int ReplaceOrCreateBinding(InputBinding binding);

private:
    bool Validate(InputBinding& binding) const;

    ControllerInput* service_;
    int id_;
    ControllerType controllerType_;
    int controllerId_;
    int categoryId_;
    int layoutId_;
    std::vector<InputBinding> bindings_;
};

}  // namespace engine::input
