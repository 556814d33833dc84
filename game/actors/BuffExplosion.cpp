/*
 * Ages a burst and lets its animation recycle it: StartExplosion rewinds the clock and sets the
 * length, OnFrame advances it, and Stop compares the two.
 */
#include "game/actors/BuffExplosion.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/actors/Entity.h"
#include "game/actors/Impact.h"
#include "game/base/Recyclable.h"
#include "game/core/GameManager.h"

namespace morvex {

void BuffExplosion::Describe(engine::TypeBuilder<BuffExplosion>& t) {
    t.Field("impact", &BuffExplosion::impact);
    t.Field("elapsedTime", &BuffExplosion::elapsedTime);
    t.Field("duration", &BuffExplosion::duration);
    t.Method("Stop", &BuffExplosion::Stop);
}

void BuffExplosion::StartExplosion(Entity* entity, float newDuration, float scale) {
    GetTransform().SetLocalScale(engine::Vector3{1, 1, 1} * scale);
    duration = newDuration;
    elapsedTime = 0;
    if (Impact* i = impact.Get()) i->sender = entity;
}

void BuffExplosion::OnFrame() {
    if (!GameManager::HasInstance()) return;
    elapsedTime += engine::Time::DeltaTime() * GameManager::Instance()->gameTimeScale();
}

void BuffExplosion::Stop() {
    // With a duration of 1 and a gameTimeScale of 0.5, a call after 1.5 s sees 0.75 and returns;
    // one after 2 s despawns.
    if (elapsedTime < duration) return;
    if (Recyclable* pooled = GetComponent<Recyclable>()) pooled->ForceDespawn();
}

}  // namespace morvex
