#pragma once
// A monster's bullet template as the launching skills' templates make one,
// for tests and benches alike (no test framework here): darkness and
// time-scale gauges, a body on a sprite, a pickup sensor, the bullet, its
// pooled entity, its orb (on the entity's object, so that the whole bullet
// flies) and the orb's impact on a child. The caller makes the entity and
// gives the bullet its flight.

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/Body.h"
#include "game/actors/BulletOrb.h"
#include "game/actors/Damage.h"
#include "game/actors/DarknessManager.h"
#include "game/actors/Entity.h"
#include "game/actors/Impact.h"
#include "game/actors/Orb.h"
#include "game/actors/TimeScaleManager.h"
#include "game/core/RecyclableEntity.h"
#include "game/core/Sensor.h"

namespace morvex::test {

// What the bullets of one suite differ in.
struct BulletShape {
    int poolSize = 1;                    // instances the pool makes up front
    float orbDuration = 0.5f;            // flight time of a launch that passes 0
    std::vector<Damage> impactDamages;   // what the orb's impact deals on arrival
};

// Builds the bullet on `e`'s object and puts it under `holder` (inactive,
// so the template never wakes as a live bullet).
inline BulletOrb* BuildBulletTemplate(engine::World& world, Entity* e, engine::Object* holder, const BulletShape& shape = {}) {
    engine::Object* o = e->GetObject();
    o->SetParent(holder);
    o->SetActive(true);
    e->despawnAfterDelay = 10;
    auto* darkness = o->AddComponent<DarknessManager>();
    darkness->amount = 1;
    darkness->recoveryIsOn = false;
    darkness->killedWhenDepleted = false;
    darkness->chainable = false;
    o->AddComponent<TimeScaleManager>();
    engine::Object* spriteObject = world.CreateChild(*o, "Sprite");
    spriteObject->AddComponent<engine::SpriteRenderer>();
    spriteObject->AddComponent<Body>()->entity = e;
    engine::Object* pickup = world.CreateChild(*o, "Pickup");
    pickup->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Kinematic);
    pickup->AddComponent<engine::BoxCollider2D>()->SetTrigger(true);
    auto* bullet = o->AddComponent<BulletOrb>();
    bullet->entity = e;
    bullet->sensor = pickup->AddComponent<Sensor>();
    auto* pooled = o->AddComponent<RecyclableEntity>();
    pooled->recyclerBinInstancesToPreallocate = shape.poolSize;
    auto* orb = o->AddComponent<Orb>();
    orb->recyclable = pooled;
    orb->animator = o->GetComponent<engine::Animator>();
    orb->duration = shape.orbDuration;
    orb->maxSpeed = 0.1f;
    engine::Object* hurt = world.CreateChild(*o, "Impact");
    hurt->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Kinematic);
    hurt->AddComponent<engine::CircleCollider2D>()->SetTrigger(true);
    auto* impact = hurt->AddComponent<Impact>();
    impact->damages = shape.impactDamages;
    orb->impact = impact;
    bullet->orb = orb;
    return bullet;
}

}  // namespace morvex::test
