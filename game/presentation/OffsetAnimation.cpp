/*
 * Computes the texture offset afresh from total game time, so frame rate adds no drift: a speed of
 * 0.5 at 3 seconds gives 1.5.
 */
#include "game/presentation/OffsetAnimation.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace morvex {

void OffsetAnimation::OnStart() { rend = GetComponent<engine::Renderer>(); }

void OffsetAnimation::OnFrame() {
    engine::Renderer* r = rend.Get();
    if (!r) return;
    r->GetMaterial()->SetTextureOffset("_MainTex", offsetSpeed * static_cast<float>(engine::Time::GameTime()));
}

void OffsetAnimation::Describe(engine::TypeBuilder<OffsetAnimation>& t) { t.Field("offsetSpeed", &OffsetAnimation::offsetSpeed); }

}  // namespace morvex
