/*
 * Derives the shown object afresh on every Refresh, which runs once at enable and then on each
 * controller change until disable. The choice is made first, the other objects are hidden next,
 * and the chosen one is activated last.
 */
#include "game/input/ControlsSwitcher.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"

namespace morvex {

void ControlsSwitcher::ControllerToObject::Describe(engine::RecordBuilder<ControllerToObject>& r) {
    r.Name("ControlsSwitcher.ControllerToObject");
    r.Field("model", &ControllerToObject::model);
    r.Field("sceneObject", &ControllerToObject::sceneObject);
}

void ControlsSwitcher::Describe(engine::TypeBuilder<ControlsSwitcher>& t) {
    t.Field("modelObjects", &ControlsSwitcher::modelObjects);
    t.Field("defaultObject", &ControlsSwitcher::defaultObject);
    t.Field("forceMouseIcon", &ControlsSwitcher::forceMouseIcon);
    t.Field("displayLayoutController", &ControlsSwitcher::displayLayoutController);
}

void ControlsSwitcher::OnEnable() {
    // Removing first keeps a single registration, so one change does not run Refresh twice.
    ControllerManager::onControllerChange.Remove(this, &ControlsSwitcher::Refresh);
    ControllerManager::onControllerChange.Add(this, &ControlsSwitcher::Refresh);
    Refresh();
}

void ControlsSwitcher::OnDisable() { ControllerManager::onControllerChange.Remove(this, &ControlsSwitcher::Refresh); }

void ControlsSwitcher::Refresh() {
    using Model = ControllerManager::ControllerModel;
    ControllerManager* manager = ControllerManager::Instance();
    // With no entries or no manager nothing is touched, not even defaultObject.
    if (modelObjects.empty() || !manager) return;
    Model model = manager->GetCurrentModel();
    if (model == Model::Mouse && !forceMouseIcon) model = Model::Keyboard;
    engine::Object* chosen = defaultObject.Get();
    for (const ControllerToObject& entry : modelObjects)
        if (entry.model == model) {
            // The first match wins. An entry whose sceneObject is empty still counts as a match:
            // chosen becomes null and defaultObject is hidden too.
            chosen = entry.sceneObject.Get();
            break;
        }
    auto hide = [&](engine::Object* o) {
        // Compares objects, not entries, so an object shared by several entries stays on when it
        // is the chosen one.
        if (o && o != chosen && o->ActiveSelf()) o->SetActive(false);
    };
    hide(defaultObject.Get());
    for (const ControllerToObject& entry : modelObjects) hide(entry.sceneObject.Get());
    if (chosen && !chosen->ActiveSelf() && (model == Model::SiriRemote || !displayLayoutController)) chosen->SetActive(true);
}

}  // namespace morvex
