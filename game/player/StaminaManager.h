#pragma once
// StaminaManager: the stamina gauge ("Stamina"). The entity carries the
// planner fact "Stamina" exactly while this gauge is enabled; how much is
// left is told by the gauge's own facts ("HasStamina", "StaminaIsEmpty").

#include "game/actors/Entity.h"
#include "game/actors/GaugeManager.h"

namespace morvex {

class StaminaManager : public GaugeManager {
public:
    struct Property {
        static constexpr const char* stamina = "Stamina";
    };

    StaminaManager() {
        gaugeName = Property::stamina;
        baseMax = 1;
        baseRecoveryRate = 0.1f;
        reserved = 0;
        recoveryIsOn = true;
    }

    static void Describe(engine::TypeBuilder<StaminaManager>& t) { t.template Base<GaugeManager>(); }

protected:
    void OnEnable() override {
        GaugeManager::OnEnable();
        if (Entity* e = GetEntity()) e->CurrentState().Add(Property::stamina);
    }
    void OnDisable() override {
        GaugeManager::OnDisable();
        if (Entity* e = GetEntity()) e->CurrentState().Remove(Property::stamina);
    }
};

}  // namespace morvex
