#pragma once
// The monster's bullet template of the actor tests: the shared bullet
// (tests/support/game/BulletTemplate.h) on an entity of the test world, its
// impact hurting for a quarter of a health gauge. The caller gives it its
// flight.

#include "tests/game/actors/EntityWorld.h"
#include "tests/support/game/BulletTemplate.h"

namespace morvex::test {

// Under `holder` (inactive, so the template never wakes as a live bullet).
inline BulletOrb* MakeBulletTemplate(EntityWorld& w, engine::Object* holder) {
    return BuildBulletTemplate(w.world, w.Make("Bullet", false, "Bullet"), holder, {.impactDamages = {Damage("Hit", "Health", -0.25f)}});
}

}  // namespace morvex::test
