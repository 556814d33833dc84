/*
 * Runs a cast in three steps: the start triggers the animation, an event from that animation
 * spawns the burst, and the end removes the rim colour. The burst gets its length, scale and
 * sender from the skill and then lives on its own, as no reference to it is kept here.
 */
#include "game/actors/BuffRadiusSkill.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "game/actors/Body.h"
#include "game/actors/BuffExplosion.h"
#include "game/actors/Entity.h"
#include "game/base/Recyclable.h"
#include "game/base/Recycler.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/CameraShake.h"

namespace morvex {

void BuffRadiusSkill::Describe(engine::TypeBuilder<BuffRadiusSkill>& t) {
    t.Base<Skill>();
    t.Field("impactCameraShake", &BuffRadiusSkill::impactCameraShake);
    t.Field("explosionPrefab", &BuffRadiusSkill::explosionPrefab);
    t.Field("animationTrigger", &BuffRadiusSkill::animationTrigger);
    t.Field("targetVariant", &BuffRadiusSkill::targetVariant);
    t.Field("explosionDuration", &BuffRadiusSkill::explosionDuration);
    t.Field("explosionScale", &BuffRadiusSkill::explosionScale);
    t.Field("buffColor", &BuffRadiusSkill::buffColor);
    t.Field("buffAudioClip", &BuffRadiusSkill::buffAudioClip);
}

void BuffRadiusSkill::StartProcess() {
    Skill::StartProcess();
    if (Entity* e = entity.Get()) e->Animate(animationTrigger);
}

void BuffRadiusSkill::OnAnimationEvent(Entity* source, std::string eventName) {
    // Drops animation events that arrive when the cast is not running, so a late one cannot spawn
    // a burst or set the rim after End has cleared it.
    if (!isPerforming()) return;
    Skill::OnAnimationEvent(source, eventName);
    if (eventName == "UseResourcesEvent") SpawnExplosion();
}

void BuffRadiusSkill::SpawnExplosion() {
    Entity* e = entity.Get();
    engine::Object* centre = e ? e->CenterPoint() : nullptr;
    Recyclable* prefab = explosionPrefab.Get();
    // Stays null without a prefab, a caster or a centre point; the rim is then left alone too.
    BuffExplosion* burst =
        prefab && centre ? Recycler::Spawn<BuffExplosion>(prefab, centre->GetTransform().Position()) : nullptr;
    if (burst) {
        if (Body* body = e->body()) body->SetRimColor(buffColor);
        burst->StartExplosion(e, explosionDuration, explosionScale);
    }
    if (!buffAudioClip) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(buffAudioClip.value, false, 0, 0.25f);
}

void BuffRadiusSkill::End(bool sendDoneEvent) {
    // Clears the rim with transparent black whether or not a burst was spawned, so a cast cut
    // short before its event ends the same way.
    if (Entity* e = entity.Get())
        if (Body* body = e->body()) body->SetRimColor(engine::Color{0, 0, 0, 0});
    Skill::End(sendDoneEvent);
}

void BuffRadiusSkill::CopyFrom(Skill& source) {
    Skill::CopyFrom(source);
    // A source of another type has handed over its base fields by now; the rest stays as it was.
    auto* buff = dynamic_cast<BuffRadiusSkill*>(&source);
    if (!buff) return;
    impactCameraShake = buff->impactCameraShake;
    explosionPrefab = buff->explosionPrefab;
    animationTrigger = buff->animationTrigger;
    targetVariant = buff->targetVariant;
    explosionDuration = buff->explosionDuration;
    explosionScale = buff->explosionScale;
    buffColor = buff->buffColor;
    buffAudioClip = buff->buffAudioClip;
}

}  // namespace morvex
