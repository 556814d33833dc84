#include "game/actors/Damage.h"

#include "game/actors/Entity.h"

namespace morvex {

Damage::Damage(std::string type_, std::string gaugeName_, float amount_, float duration_, float time_, float factor_, Entity* sender_)
    : type(std::move(type_)), sender(sender_), gaugeName(std::move(gaugeName_)), amount(amount_), duration(duration_), factor(factor_),
      time(time_) {}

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

void Damage::Describe(engine::RecordBuilder<Damage>& r) {
    r.Field("type", &Damage::type);
    r.Field("gaugeName", &Damage::gaugeName);
    r.Field("minGaugePercentage", &Damage::minGaugePercentage);
    r.Field("amount", &Damage::amount);
    r.Field("duration", &Damage::duration);
    r.Field("drainFactor", &Damage::drainFactor);
}

}  // namespace morvex
