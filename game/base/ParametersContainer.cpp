#include "game/base/ParametersContainer.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace morvex {

void ParametersContainer::Element::CheckId() {
    if (id == 0) Init();
    if (id == 0) id = engine::Random::Global().Range(10000, 9999999);
}

void ParametersContainer::Element::GenerateId() {
    id = 0;
    CheckId();
}

void ParametersContainer::UpdateIds() {
    int n = Count();
    if (n == 0) return;
    ids.clear();
    auto taken = [this](int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    for (int i = 0; i < n; ++i) {
        Element* element = GetAtIndex(i);
        if (!element) {
            engine::Log::Error("ParametersContainer::UpdateIds: no element at index " + std::to_string(i));
            continue;
        }
        element->index = i;
        // A fresh random id could land on one already seen; a few more draws
        // settle it (an Init() that insists on its id keeps it).
        for (int attempt = 0; attempt < 8 && taken(element->id); ++attempt) element->GenerateId();
        ids.push_back(element->id);
    }
}

}  // namespace morvex
