#pragma once
// HealthManager: the health gauge. An entity has at most one; its depletion
// kills the entity.

#include "game/actors/GaugeManager.h"

namespace morvex {

class HealthManager : public GaugeManager {
public:
    HealthManager() { gaugeName = "Health"; }

    static void Describe(engine::TypeBuilder<HealthManager>& t) { t.template Base<GaugeManager>(); }
};

}  // namespace morvex
