#pragma once
// ManaManager: the mana gauge ("Mana"), the means of the player's powers and
// of some monster skills. The entity carries the planner fact "Mana" exactly
// while this gauge is enabled; whether mana is left is told by the gauge's
// own facts ("HasMana", "ManaIsEmpty").

#include "game/actors/Entity.h"
#include "game/actors/GaugeManager.h"

namespace morvex {

class ManaManager : public GaugeManager {
public:
    struct Property {
        static constexpr const char* mana = "Mana";
    };

    ManaManager() {
        gaugeName = Property::mana;
        baseMax = 1;
        baseRecoveryRate = 0.1f;
        recoveryIsOn = true;
    }

    static void Describe(engine::TypeBuilder<ManaManager>& t) { t.template Base<GaugeManager>(); }

protected:
    void OnEnable() override {
        GaugeManager::OnEnable();
        if (Entity* e = GetEntity()) e->CurrentState().Add(Property::mana);
    }
    void OnDisable() override {
        GaugeManager::OnDisable();
        if (Entity* e = GetEntity()) e->CurrentState().Remove(Property::mana);
    }
};

}  // namespace morvex
