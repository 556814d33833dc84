#pragma once
// LocalizerInterface: whatever refreshes itself when the language changes.
// UILocalizer: the base of localiser components. The first time it wakes it
// adds its UpdateUI to the table's OnUpdateLocalizer and runs UpdateUI at
// once; when destroyed it removes it. Registration follows waking and
// destruction, not enabling, so texts hidden later are still refreshed.
// The base UpdateUI does nothing.

#include "engine/core/Component.h"

namespace morvex {

class LocalizerInterface {
public:
    virtual ~LocalizerInterface() = default;
    virtual void UpdateUI() = 0;
};

class UILocalizer : public engine::Component, public LocalizerInterface {
public:
    void UpdateUI() override {}

protected:
    void OnWake() override;
    void OnDestroy() override;
};

}  // namespace morvex
