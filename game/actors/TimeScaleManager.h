#pragma once
// TimeScaleManager: the entity's own speed ("Time Scale"). A root gauge sets
// the entity's time scale to amount / max after every change (0 for a
// maximum of 0) while the entity is alive and not frozen; emptying it
// freezes the entity, filling it unfreezes it over unfreezeDelay. The freeze
// pauses every gauge's recovery: a gauge emptied from full starts refilling
// again within the same change, one emptied while refilling stays at 0 until
// the entity is unfrozen from outside.

#include "game/actors/GaugeManager.h"

namespace morvex {

class TimeScaleManager : public GaugeManager {
public:
    struct Property {
        static constexpr const char* timeScale = "Time Scale";
    };

    float unfreezeDelay = 0.25f;

    TimeScaleManager() {
        gaugeName = Property::timeScale;
        baseMax = 1;
        baseRecoveryRate = 0.1f;
        recoveryIsOn = true;
        amount = 1;
    }

    void SetAmount(float newAmount, Entity* sender = nullptr) override;
    void CopyFrom(const GaugeManager& gauge, bool scale = true) override;
    void Freeze();
    void Unfreeze();

    static void Describe(engine::TypeBuilder<TimeScaleManager>& t);

protected:
    void OnDepleted(Entity* sender) override;
    void OnFull(Entity* sender) override;
};

}  // namespace morvex
