#pragma once
// A monster's bullet template as the launching skills' templates make one:
// darkness and time-scale gauges, a body on a sprite, a pickup sensor, the
// bullet, its orb (on the entity's object, so that the whole bullet flies)
// and the orb's impact on a child. The caller gives it its flight.

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/Body.h"
#include "game/actors/BulletOrb.h"
#include "game/actors/DarknessManager.h"
#include "game/actors/Impact.h"
#include "game/actors/Orb.h"
#include "game/actors/TimeScaleManager.h"
#include "game/core/RecyclableEntity.h"
#include "game/core/Sensor.h"
#include "tests/game/actors/EntityWorld.h"

namespace morvex::test {

// Under `holder` (inactive, so the template never wakes as a live bullet).
inline BulletOrb* MakeBulletTemplate(EntityWorld& w, engine::Object* holder) {
    Entity* e = w.Make("Bullet", false, "Bullet");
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
    engine::Object* spriteObject = w.world.CreateChild(*o, "Sprite");
    spriteObject->AddComponent<engine::SpriteRenderer>();
    spriteObject->AddComponent<Body>()->entity = e;
    engine::Object* pickup = w.world.CreateChild(*o, "Pickup");
    pickup->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Kinematic);
    pickup->AddComponent<engine::BoxCollider2D>()->SetTrigger(true);
    auto* bullet = o->AddComponent<BulletOrb>();
    bullet->entity = e;
    bullet->sensor = pickup->AddComponent<Sensor>();
    auto* pooled = o->AddComponent<RecyclableEntity>();
    pooled->recyclerBinInstancesToPreallocate = 1;
    auto* orb = o->AddComponent<Orb>();
    orb->recyclable = pooled;
    orb->animator = o->GetComponent<engine::Animator>();
    orb->duration = 0.5f;
    orb->maxSpeed = 0.1f;
    engine::Object* hurt = w.world.CreateChild(*o, "Impact");
    hurt->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Kinematic);
    hurt->AddComponent<engine::CircleCollider2D>()->SetTrigger(true);
    auto* impact = hurt->AddComponent<Impact>();
    impact->damages = {Damage("Hit", "Health", -0.25f)};
    orb->impact = impact;
    bullet->orb = orb;
    return bullet;
}

}  // namespace morvex::test
