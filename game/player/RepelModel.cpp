/*
 * Exposes, copies and blends the repel's parameters. ApplyLerp gathers its results in locals, then
 * goes through CopyFrom before writing them, so a new parameter has to be considered in Describe,
 * CopyFrom and ApplyLerp alike.
 */
#include "game/player/RepelModel.h"

#include "game/base/Recyclable.h"

namespace morvex {

void RepelModel::Describe(engine::TypeBuilder<RepelModel>& t) {
    t.Field("lightRadius", &RepelModel::lightRadius);
    t.Field("strongRadius", &RepelModel::strongRadius);
    t.Field("lightDamages", &RepelModel::lightDamages);
    t.Field("strongDamages", &RepelModel::strongDamages);
    t.Field("sigilsColor", &RepelModel::sigilsColor);
    t.Field("repelColor", &RepelModel::repelColor);
    t.Field("specialFX", &RepelModel::specialFX);
    t.Field("repelAudioClip", &RepelModel::repelAudioClip);
}

void RepelModel::CopyFrom(const RepelModel& model) {
    // Also reached from ApplyLerp when the target is its own a; the copy is then skipped and the
    // blended values are written straight after.
    if (&model == this) return;
    lightRadius = model.lightRadius;
    strongRadius = model.strongRadius;
    lightDamages = Damage::Copy(model.lightDamages);
    strongDamages = Damage::Copy(model.strongDamages);
    sigilsColor = model.sigilsColor;
    repelColor = model.repelColor;
    specialFX = model.specialFX;
    repelAudioClip = model.repelAudioClip;
}

void RepelModel::ApplyLerp(const RepelModel& a, const RepelModel& b, float t) {
    // Blended from copies: this model may be a or b.
    const std::vector<Damage> light = Damage::Lerp(a.lightDamages, b.lightDamages, t);
    const std::vector<Damage> strong = Damage::Lerp(a.strongDamages, b.strongDamages, t);
    const engine::Color sigils = engine::Lerp(a.sigilsColor, b.sigilsColor, t);
    const engine::Color repel = engine::Lerp(a.repelColor, b.repelColor, t);
    const float lightR = engine::Lerp(a.lightRadius, b.lightRadius, t);
    const float strongR = engine::Lerp(a.strongRadius, b.strongRadius, t);
    // A reference cannot be blended, so it switches: t = 0.49 keeps a's effect, t = 0.5 takes b's.
    const engine::Ref<Recyclable> fx = t >= 0.5f ? b.specialFX : a.specialFX;
    // Independent of t, so even a blend at t = 0 carries b's sound. Read before CopyFrom, which
    // would replace it if this model were b.
    const engine::Asset<engine::AudioClip> clip = b.repelAudioClip;
    // Gives a's value to whatever CopyFrom covers and the lines below do not set.
    CopyFrom(a);
    lightRadius = lightR;
    strongRadius = strongR;
    lightDamages = light;
    strongDamages = strong;
    sigilsColor = sigils;
    repelColor = repel;
    specialFX = fx;
    repelAudioClip = clip;
}

}  // namespace morvex
