#pragma once
// HealthManager: the health gauge ("Health"). An entity has at most one; the
// entity binds its hurt, heal, death and recovery reactions to it, and its
// depletion kills the entity. With dontDepleteOnImpact the entity's damage
// pass turns every damage on it into a tiny gain.

#include "game/actors/GaugeManager.h"

namespace morvex {

class HealthManager : public GaugeManager {
public:
    struct Property {
        static constexpr const char* health = "Health";
    };

    bool dontDepleteOnImpact = false;

    HealthManager() {
        gaugeName = Property::health;
        baseMax = 1;
        baseRecoveryRate = 0;
        recoveryIsOn = false;
    }

    void CopyFrom(const GaugeManager& gauge, bool scale = true) override {
        GaugeManager::CopyFrom(gauge, scale);
        if (auto* h = dynamic_cast<const HealthManager*>(&gauge)) dontDepleteOnImpact = h->dontDepleteOnImpact;
    }

    static void Describe(engine::TypeBuilder<HealthManager>& t) {
        t.template Base<GaugeManager>();
        t.Field("dontDepleteOnImpact", &HealthManager::dontDepleteOnImpact);
    }
};

}  // namespace morvex
