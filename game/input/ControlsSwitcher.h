#pragma once
// ControlsSwitcher: shows one of several scene objects by the main player's
// controller model (the mouse counts as the keyboard unless forceMouseIcon),
// defaultObject for a model no entry names. With displayLayoutController
// the chosen object shows only for the Siri Remote; the others always hide.
// Refreshes on enable and on ControllerManager::onControllerChange.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/input/ControllerManager.h"

namespace engine {
class Object;
}

namespace morvex {

class ControlsSwitcher : public engine::Component {
public:
    struct ControllerToObject {
        ControllerManager::ControllerModel model = ControllerManager::ControllerModel::Keyboard;
        engine::Ref<engine::Object> sceneObject;
        static void Describe(engine::RecordBuilder<ControllerToObject>& r);
    };

    std::vector<ControllerToObject> modelObjects;
    engine::Ref<engine::Object> defaultObject;
    bool forceMouseIcon = false;
    bool displayLayoutController = false;

    void Refresh();

    static void Describe(engine::TypeBuilder<ControlsSwitcher>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace morvex
