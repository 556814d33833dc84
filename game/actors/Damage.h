#pragma once
// Damage: one change an attack makes to one named gauge of the entity it
// reaches: a type, a sender, the gauge's name, a signed amount (negative
// lowers the gauge), a duration for effects that last, a drain factor and a
// few modifiers. A plain record; lists of damages are copied, never shared.
// The gauge it names applies it (GaugeManager::ApplyDamage): a loss never
// takes the gauge below minGaugePercentage percent of its maximum.

#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace morvex {

class Entity;

struct Damage {
    std::string type = "Physical";
    engine::Ref<Entity> sender;
    std::string gaugeName = "Health";
    float minGaugePercentage = 0;
    float amount = 1;
    float duration = 0;
    float drainFactor = 0;
    bool damageOverTime = false;
    float factor = 1;  // not authored
    float time = 0;    // when it was dealt

    Damage() = default;
    Damage(std::string type, std::string gaugeName, float amount, float duration = 0, float time = 0, float factor = 1,
           Entity* sender = nullptr);
    // Copies everything but damageOverTime.
    Damage(const Damage& other) { CopyFrom(other); }
    Damage& operator=(const Damage& other) {
        if (this != &other) CopyFrom(other);
        return *this;
    }
    void CopyFrom(const Damage& other);

    // A new list of copies.
    static std::vector<Damage> Copy(const std::vector<Damage>& damages);

    static void Describe(engine::RecordBuilder<Damage>& r);
};

}  // namespace morvex
