#pragma once
// FlyingBlinkSkill: the character's blink in flight, a burst forward along the
// flight direction. So far what the body needs of it: whether it performs
// (the body does not lean during a blink).

#include "engine/core/Fields.h"
#include "game/actors/Skill.h"

namespace morvex {

class FlyingBlinkSkill : public Skill {
public:
    static void Describe(engine::TypeBuilder<FlyingBlinkSkill>& t) { t.Base<Skill>(); }
};

}  // namespace morvex
