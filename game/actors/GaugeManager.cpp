#include "game/actors/GaugeManager.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "game/actors/Entity.h"

namespace morvex {

void GaugeManager::Describe(engine::TypeBuilder<GaugeManager>& t) {
    t.Field("gaugeName", &GaugeManager::gaugeName);
    t.Field("baseMax", &GaugeManager::baseMax);
    t.Field("amount", &GaugeManager::amount);
    t.Field("isFixed", &GaugeManager::isFixed);
    t.Field("recoveryIsOn", &GaugeManager::recoveryIsOn);
    t.Field("parent", &GaugeManager::parent);
}

void GaugeManager::OnWake() {
    startAmount = amount;
    Init();
}

void GaugeManager::Init() {
    if (initiated_) return;
    initiated_ = true;
    currentMax = baseMax;
    GetEntity();
}

void GaugeManager::Reset() {
    currentMax = baseMax;
    amount = startAmount;
}

void GaugeManager::SetAmount(float newAmount, Entity*) {
    float previous = amount;
    float next = std::clamp(newAmount, 0.f, std::max(0.f, GetMax()));
    if (isFixed || !GetEntity() || next == amount) return;
    amount = next;
    onUpdate.Invoke(this, previous);
    float now = amount;
    if (previous < now) onIncreased.Invoke(this, now - previous);
    if (previous > now) onDecreased.Invoke(this, previous - now);
    if (previous > 0 && now == 0) {
        onDepleted.Invoke(this);
    } else if (previous < GetMax() && now == GetMax()) {
        onFull.Invoke(this);
    }
}

void GaugeManager::CopyFrom(const GaugeManager& gauge, bool) {
    baseMax = gauge.baseMax;
    currentMax = gauge.currentMax;
    isFixed = gauge.isFixed;
    recoveryIsOn = gauge.recoveryIsOn;
}

Entity* GaugeManager::GetEntity() {
    GaugeManager* root = this;
    while (root->parent && root->parent.Get() != this) root = root->parent.Get();
    if (!root->entity_) root->entity_ = root->GetComponent<Entity>();
    return root->entity_.Get();
}

}  // namespace morvex
