#pragma once
// Damage: one change an attack makes to one named gauge of the entity it
// reaches: a type, a sender, the gauge's name, a signed amount (negative
// lowers the gauge), a duration for effects that last, a drain factor and a
// few modifiers. A plain record; lists of damages are copied, never shared.
// The gauge it names applies it (GaugeManager::ApplyDamage): a loss never
// takes the gauge below minGaugePercentage percent of its maximum.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace morvex {

class Entity;
class GaugeManager;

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

    // Seconds left of a lasting damage on the engine clock, in [0, duration].
    float TimeLeft() const;
    // The entity's gauge named gaugeName; null for no entity or no such gauge.
    GaugeManager* GetGauge(Entity* entity) const;

    // A new list of copies.
    static std::vector<Damage> Copy(const std::vector<Damage>& damages);
    // b's type, gauge and sender; the numbers from a to b at t (clamped to
    // [0, 1]); time 0. A missing a counts as b with amount 0.
    static Damage Lerp(const Damage* a, const Damage& b, float t);
    // One Lerp per item of b, a's item missing where a is shorter.
    static std::vector<Damage> Lerp(const std::vector<Damage>& a, const std::vector<Damage>& b, float t);
    // The first damage of that type, or null.
    static Damage* GetDamageWithType(std::vector<Damage>& damages, std::string_view type);

    static void Describe(engine::RecordBuilder<Damage>& r);
};

}  // namespace morvex
