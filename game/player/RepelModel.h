#pragma once
// RepelModel: the parameter set of the repel, a component held by the repel
// skill (its model in force and its base model), by each repel object (its
// own copy) and by the spell reactions (the upgrades' working copy). Upgrades
// write their blends into copies, never into the models content ships.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/actors/Damage.h"

namespace morvex {

class Recyclable;

class RepelModel : public engine::Component {
public:
    // authored ------------------------------------------------------------------
    float lightRadius = 0.5f;   // the wide zone, before the skill's radiusFactor
    float strongRadius = 0.1f;  // the one-frame zone at the centre
    std::vector<Damage> lightDamages;
    std::vector<Damage> strongDamages;  // carried by copies and blends only
    engine::Color sigilsColor = engine::Color::White();
    engine::Color repelColor = engine::Color::White();
    engine::Ref<Recyclable> specialFX;  // pooled effect, or none
    engine::Asset<engine::AudioClip> repelAudioClip;  // played when the repel is performed

    // Radii, deep copies of both damage lists, colours, effect and sound.
    void CopyFrom(const RepelModel& model);
    // a's values, then b's sound; radii and colours blended at t (clamped to
    // [0, 1]); each damage list blended over b's (Damage::Lerp); b's effect
    // from t = 0.5 on, a's below. This model may be a itself.
    void ApplyLerp(const RepelModel& a, const RepelModel& b, float t);

    static void Describe(engine::TypeBuilder<RepelModel>& t);
};

}  // namespace morvex
