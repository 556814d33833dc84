#pragma once
// LightningStrike: the pooled bolt a lightning strike drops; its Impact
// (given the caster as sender) does the damage, and the template's own
// animation sends it back to the pool.

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/actors/Impact.h"

namespace morvex {


class LightningStrike : public engine::Component {
public:
    engine::Ref<Impact> impact;

    static void Describe(engine::TypeBuilder<LightningStrike>& t) { t.Field("impact", &LightningStrike::impact); }
};

}  // namespace morvex
