/*
 * Copies, ages and blends damage records. Every route that copies a record ends in CopyFrom, and
 * the list functions build new vectors from such copies, so a caller can change the result without
 * touching its source.
 */
#include "game/actors/Damage.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/actors/Entity.h"

namespace morvex {

Damage::Damage(std::string type_, std::string gaugeName_, float amount_, float duration_, float time_, float factor_, Entity* sender_)
    : type(std::move(type_)), sender(sender_), gaugeName(std::move(gaugeName_)), amount(amount_), duration(duration_), factor(factor_),
      time(time_) {}

// The copy constructor and assignment both land here, so a new field must be added to this list or
// it is lost whenever a damage list is copied.
void Damage::CopyFrom(const Damage& other) {
    type = other.type;
    gaugeName = other.gaugeName;
    amount = other.amount;
    duration = other.duration;
    time = other.time;
    factor = other.factor;
    sender = other.sender;
    drainFactor = other.drainFactor;
    minGaugePercentage = other.minGaugePercentage;
}

std::vector<Damage> Damage::Copy(const std::vector<Damage>& damages) { return std::vector<Damage>(damages.begin(), damages.end()); }

float Damage::TimeLeft() const {
    // A duration of 5 dealt at time 10 leaves 3 at clock 12 and 0 from 15 on. The inner max keeps
    // the upper bound from falling below the lower one, which std::clamp requires, when duration
    // is negative.
    return std::clamp(duration - (static_cast<float>(engine::Time::GameTime()) - time), 0.f, std::max(0.f, duration));
}

GaugeManager* Damage::GetGauge(Entity* entity) const { return entity ? entity->GetGauge(gaugeName) : nullptr; }

Damage Damage::Lerp(const Damage* a, const Damage& b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    Damage from = a ? *a : b;
    // With no a, just the amount grows: b's -20 at t 0.25 gives -5, while duration and the factors
    // already equal b's.
    if (!a) from.amount = 0;
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    Damage d(b.type, b.gaugeName, mix(from.amount, b.amount), mix(from.duration, b.duration), 0, mix(from.factor, b.factor),
             b.sender.Get());
    d.drainFactor = mix(from.drainFactor, b.drainFactor);
    d.minGaugePercentage = mix(from.minGaugePercentage, b.minGaugePercentage);
    return d;
}

std::vector<Damage> Damage::Lerp(const std::vector<Damage>& a, const std::vector<Damage>& b, float t) {
    std::vector<Damage> out;
    out.reserve(b.size());
    // The result has b's length: three items in a against two in b give two.
    for (size_t i = 0; i < b.size(); ++i) out.push_back(Lerp(i < a.size() ? &a[i] : nullptr, b[i], t));
    return out;
}

// The pointer leads into the caller's vector, so edits reach the list, and it dangles once the
// vector reallocates.
Damage* Damage::GetDamageWithType(std::vector<Damage>& damages, std::string_view type) {
    for (Damage& d : damages)
        if (d.type == type) return &d;
    return nullptr;
}

void Damage::Describe(engine::RecordBuilder<Damage>& r) {
    r.Field("type", &Damage::type);
    r.Field("gaugeName", &Damage::gaugeName);
    r.Field("minGaugePercentage", &Damage::minGaugePercentage);
    r.Field("amount", &Damage::amount);
    r.Field("duration", &Damage::duration);
    r.Field("drainFactor", &Damage::drainFactor);
}

}  // namespace morvex
