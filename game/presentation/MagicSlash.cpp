/*
 * Rerolls a sprite's angle and mirror on each enable; both are set outright, not added to the last
 * ones, so a reused object starts from no leftover turn.
 */
#include "game/presentation/MagicSlash.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"

namespace morvex {

void MagicSlash::OnEnable() {
    engine::SpriteRenderer* r = spriteRenderer.Get();
    if (!r) return;
    engine::Random& random = engine::Random::Global();
    r->GetTransform().SetLocalEulerAngles({0, 0, random.Range(0.0f, 360.0f)});
    r->flipX = random.Range(0.0f, 1.0f) > 0.5f;
}

void MagicSlash::Describe(engine::TypeBuilder<MagicSlash>& t) { t.Field("spriteRenderer", &MagicSlash::spriteRenderer); }

}  // namespace morvex
