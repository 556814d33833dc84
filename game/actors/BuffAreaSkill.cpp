/*
 * Registers and copies the two settings this skill adds to a melee skill.
 */
#include "game/actors/BuffAreaSkill.h"

#include "engine/core/Fields.h"

namespace morvex {

void BuffAreaSkill::Describe(engine::TypeBuilder<BuffAreaSkill>& t) {
    t.Base<MeleeAttackSkill>();
    t.Field("areaScale", &BuffAreaSkill::areaScale);
    t.Field("lockEntity", &BuffAreaSkill::lockEntity);
}

void BuffAreaSkill::CopyFrom(Skill& source) {
    MeleeAttackSkill::CopyFrom(source);
    // Another skill type still passes on its base fields; the two here keep their values.
    auto* buff = dynamic_cast<BuffAreaSkill*>(&source);
    if (!buff) return;
    areaScale = buff->areaScale;
    lockEntity = buff->lockEntity;
}

}  // namespace morvex
