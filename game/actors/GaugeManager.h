#pragma once
// GaugeManager: an amount between 0 and a maximum on an entity (health,
// mana, darkness, the entity's own time scale). Every change goes through
// SetAmount, which clamps, refuses what the gauge's locks forbid and raises
// the gauge's events. The entity finds its gauges at set-up and keys them by
// `gaugeName` (unique on one object).

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/base/ExtendedBehaviour.h"

namespace morvex {

class Entity;

class GaugeManager : public ExtendedBehaviour {
public:
    // authored ---------------------------------------------------------------
    std::string gaugeName;
    float baseMax = 0;
    float amount = 0;
    bool isFixed = false;
    bool recoveryIsOn = true;
    engine::Ref<GaugeManager> parent;

    // live -------------------------------------------------------------------
    float currentMax = 0;
    float startAmount = 0;

    engine::Event<GaugeManager*, float> onUpdate;     // previous amount
    engine::Event<GaugeManager*> onDepleted;
    engine::Event<GaugeManager*> onFull;
    engine::Event<GaugeManager*, float> onDecreased;  // amount lost
    engine::Event<GaugeManager*, float> onIncreased;  // amount gained

    virtual void Init();
    virtual void Reset();
    virtual float GetMax() const { return currentMax; }
    float Amount() const { return amount; }
    // The one gate through which the amount changes with its events.
    virtual void SetAmount(float newAmount, Entity* sender = nullptr);
    // Stores the amount as given: no clamp, no event.
    void ForceAmount(float value) { amount = value; }
    virtual void CopyFrom(const GaugeManager& gauge, bool scale = true);

    // reservations, recovery and children --------------------------------------
    void CancelAllReservations() {}
    void PauseRecovery() {}
    void StopRecovery() { PauseRecovery(); }
    void ResumeRecovery() {}
    void UpdateFromChildren(Entity* /*sender*/ = nullptr) {}

    // The owning entity: the root gauge's, found on its object on first use.
    Entity* GetEntity();

    static void Describe(engine::TypeBuilder<GaugeManager>& t);

protected:
    void OnWake() override;

    engine::Ref<Entity> entity_;
    bool initiated_ = false;
};

}  // namespace morvex
