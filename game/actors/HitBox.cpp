/*
 * Passes impacts on to the entity and runs the disc's flash. OnEnable hides the disc and
 * subscribes to the light repel, each repel starts FadeDisc afresh, and OnDisable unsubscribes.
 * The disc is looked up again at each use, since it may vanish between two frames of a fade.
 */
#include "game/actors/HitBox.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/Entity.h"
#include "game/actors/Impact.h"
#include "game/player/LightRepel.h"

namespace morvex {

void HitBox::Describe(engine::TypeBuilder<HitBox>& t) {
    t.Base<ExtendedBehaviour>();
    t.Field("entity", &HitBox::entity);
    t.Field("disc", &HitBox::disc);
    t.Field("invincible", &HitBox::invincible);
    t.Field("colliding", &HitBox::colliding);
}

void HitBox::ApplyImpactsFrom(Impact* impact) {
    if (Entity* e = entity.Get()) e->ApplyImpactsFrom(impact);
}

void HitBox::OnEnable() {
    engine::SpriteRenderer* renderer = disc.Get();
    if (!renderer) return;
    StopAllRoutines();
    renderer->SetEnabled(false);
    LightRepel::onActive.Remove(this, &HitBox::OnLightRepel);
    LightRepel::onActive.Add(this, &HitBox::OnLightRepel);
}

void HitBox::OnDisable() {
    if (Entity* e = entity.Get()) e->CurrentState().Remove(Impact::Property::attacked);
    // The event is static and outlives this hit box, so the subscription must not stay behind.
    if (disc) LightRepel::onActive.Remove(this, &HitBox::OnLightRepel);
}

void HitBox::OnLightRepel() {
    engine::SpriteRenderer* renderer = disc.Get();
    if (!renderer) return;
    renderer->SetEnabled(true);
    // An older fade left running would also write the alpha and would hide the disc before the new
    // fade is over.
    StopAllRoutines();
    StartRoutine(FadeDisc());
}

engine::Routine HitBox::FadeDisc() {
    float elapsed = 0;
    auto setAlpha = [this](float alpha) {
        if (engine::SpriteRenderer* r = disc.Get()) r->color.a = alpha;
    };
    setAlpha(1);
    while (elapsed < hitboxFadeDuration) {
        co_await engine::EndOfFrame{};
        elapsed += engine::Time::DeltaTime();
        // After 0.25 s of a 1 s fade the alpha is 0.75; the max keeps the last, overshooting frame
        // from going below 0.
        setAlpha(std::max(0.f, 1 - elapsed / hitboxFadeDuration));
    }
    if (engine::SpriteRenderer* r = disc.Get()) r->SetEnabled(false);
}

}  // namespace morvex
