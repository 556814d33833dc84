#pragma once
// BuffRadiusSkill: a buff burst around the caster. Its start pays and plays
// the cast animation; the cast's "UseResourcesEvent" spawns a BuffExplosion
// from explosionPrefab at the caster's centre point for explosionDuration,
// rims the caster's body in buffColor and plays buffAudioClip (also when no
// burst could be spawned). The end clears the rim.
//
// targetVariant is read by the player side's damage handling: a "Transform"
// damage sent by an entity carrying this skill turns what it hits into that
// variant.

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/actors/EntityVariant.h"
#include "game/actors/Skill.h"

namespace morvex {

class CameraShake;
class Recyclable;

class BuffRadiusSkill : public Skill {
public:
    engine::Ref<CameraShake> impactCameraShake;  // copied, not used by the skill
    engine::Ref<Recyclable> explosionPrefab;     // a BuffExplosion
    std::string animationTrigger;
    EntityVariant::Variant targetVariant = EntityVariant::Variant::Normal;
    float explosionDuration = 1;  // seconds
    float explosionScale = 1;
    engine::Color buffColor = engine::Color::White();
    engine::Asset<engine::AudioClip> buffAudioClip;

    BuffRadiusSkill() { skillName = "Buff"; }

    void StartProcess() override;
    void OnAnimationEvent(Entity* source, std::string eventName) override;
    void End(bool sendDoneEvent) override;
    void CopyFrom(Skill& source) override;

    static void Describe(engine::TypeBuilder<BuffRadiusSkill>& t);

private:
    void SpawnExplosion();
};

}  // namespace morvex
