/*
 * Registers the component types of the actors folder under the names that content uses for them.
 * It runs as one step of RegisterGameTypes, after the base types, and is a single list whose order
 * carries meaning: a type that takes over the fields of another has to come after it. Related
 * types are therefore grouped behind their base, and some groups depend on a row much further up.
 */
#include "game/actors/ActorsTypes.h"

#include "engine/core/Fields.h"
#include "game/actors/BlinkSkill.h"
#include "game/actors/BlinkSkillRozide.h"
#include "game/actors/Body.h"
#include "game/actors/BombExplosionSkill.h"
#include "game/actors/BulletsExplosionSkill.h"
#include "game/actors/BulletOrb.h"
#include "game/actors/BuffAreaSkill.h"
#include "game/actors/BuffExplosion.h"
#include "game/actors/BuffRadiusSkill.h"
#include "game/actors/DashAttackSkill.h"
#include "game/actors/DarknessManager.h"
#include "game/actors/Drop.h"
#include "game/actors/Entity.h"
#include "game/actors/EntityBuild.h"
#include "game/actors/EntityTimeScale.h"
#include "game/actors/EntityVariant.h"
#include "game/actors/EntityVariantsList.h"
#include "game/actors/EntityUpgrades.h"
#include "game/actors/FireBall.h"
#include "game/actors/GetInvincibleSkill.h"
#include "game/actors/GaugeManager.h"
#include "game/actors/HealthManager.h"
#include "game/actors/HitBox.h"
#include "game/actors/Impact.h"
#include "game/actors/ImpactCollider.h"
#include "game/actors/InvokeSkill.h"
#include "game/actors/LaunchBulletsSkill.h"
#include "game/actors/LaunchConstrainerBulletsSkill.h"
#include "game/actors/ManaManager.h"
#include "game/actors/MeleeAttackSkill.h"
#include "game/actors/Orb.h"
#include "game/actors/Skill.h"
#include "game/actors/SqueezeAttackSkill.h"
#include "game/actors/OrbTrajectory.h"
#include "game/actors/RangedAttackSkill.h"
#include "game/actors/TimeFreezeExplosionSkill.h"
#include "game/actors/Rozide.h"
#include "game/actors/RozozeShockwaveSkill.h"
#include "game/actors/ShockwaveBehaviour.h"
#include "game/actors/TimeScaleManager.h"
#include "game/actors/TransformTargetSkill.h"
#include "game/actors/Bomb.h"
#include "game/actors/Bonus.h"
#include "game/actors/LifeDrop.h"
#include "game/actors/LightBlock.h"
#include "game/actors/Totem.h"

namespace morvex {

// A new component needs a row here as well as its include: the include makes the type known to the
// compiler, the row makes it known to content by name.
void RegisterActorsTypes() {
    // Nothing ties the quoted name to the class at compile time. Renaming a class leaves its
    // string as it was, and changing the string breaks content that still uses the old name.
    engine::RegisterType<Body>("Body");
    // This type has no header of its own name among the includes, and neither do some others
    // below, such as ExplosionSkill and FireBallSkill. They arrive through another header, so an
    // include that matches no row may still be needed.
    engine::RegisterType<CasterBody>("CasterBody");
    // LifeDrop, near the end of the list, depends on this row as BulletOrb does, so Drop cannot be
    // moved down to join the pickups.
    engine::RegisterType<Drop>("Drop");
    engine::RegisterType<BulletOrb>("BulletOrb");  // takes the drop's fields: after it
    engine::RegisterType<Entity>("Entity");
    engine::RegisterType<EntityBuild>("EntityBuild");
    engine::RegisterType<EntityTimeScale>("EntityTimeScale");
    engine::RegisterType<EntityVariant>("EntityVariant");
    engine::RegisterType<EntityVariantsList>("EntityVariantsList");
    engine::RegisterType<EntityUpgrades>("EntityUpgrades");
    engine::RegisterType<FireBall>("FireBall");
    engine::RegisterType<GaugeManager>("GaugeManager");
    // The gauge kinds take the base's fields: after it.
    engine::RegisterType<DarknessManager>("DarknessManager");
    engine::RegisterType<HealthManager>("HealthManager");
    engine::RegisterType<HitBox>("HitBox");
    engine::RegisterType<Impact>("Impact");
    engine::RegisterType<ImpactCollider>("ImpactCollider");
    engine::RegisterType<ManaManager>("ManaManager");
    engine::RegisterType<BulletsExplosionModel>("BulletsExplosionModel");
    engine::RegisterType<Orb>("Orb");
    // Skill rows appear in several groups further down, and this one has to run before them. A new
    // skill goes below it, and also below any nearer base whose fields it takes.
    engine::RegisterType<Skill>("Skill");
    // The skills take the base's fields: after it.
    engine::RegisterType<MeleeAttackSkill>("MeleeAttackSkill");
    engine::RegisterType<ExplosionSkill>("ExplosionSkill");
    engine::RegisterType<SqueezeAttackSkill>("SqueezeAttackSkill");
    engine::RegisterType<DashAttackSkill>("DashAttackSkill");
    engine::RegisterType<BombExplosionSkill>("BombExplosionSkill");
    engine::RegisterType<BulletsExplosionSkill>("BulletsExplosionSkill");
    engine::RegisterType<BuffAreaSkill>("BuffAreaSkill");
    engine::RegisterType<BuffRadiusSkill>("BuffRadiusSkill");
    engine::RegisterType<BuffExplosion>("BuffExplosion");
    engine::RegisterType<GetInvincibleSkill>("GetInvincibleSkill");
    engine::RegisterType<TimeFreezeExplosionSkill>("TimeFreezeExplosionSkill");
    engine::RegisterType<BlinkingSkill>("BlinkingSkill");
    engine::RegisterType<BlinkSkill>("BlinkSkill");
    engine::RegisterType<BlinkSkillRozide>("BlinkSkillRozide");
    engine::RegisterType<BlinkSkillSecondaryRozide>("BlinkSkillSecondaryRozide");  // after its base
    engine::RegisterType<Rozide>("Rozide");
    engine::RegisterType<KickstartRozide>("KickstartRozide");
    // The flights take the base's fields: after it.
    engine::RegisterType<OrbTrajectory>("OrbTrajectory");
    // Sorted by name, both of these would land ahead of OrbTrajectory, whose fields they take, so
    // the list must not be put in alphabetical order.
    engine::RegisterType<OrbCircularTrajectory>("OrbCircularTrajectory");
    engine::RegisterType<OrbSimpleTrajectory>("OrbSimpleTrajectory");
    // The skills take the base's fields: after it.
    engine::RegisterType<RangedAttackSkill>("RangedAttackSkill");
    engine::RegisterType<FireBallSkill>("FireBallSkill");
    engine::RegisterType<InvokeSkill>("InvokeSkill");
    engine::RegisterType<TransformTargetSkill>("TransformTargetSkill");
    engine::RegisterType<LaunchBulletsSkill>("LaunchBulletsSkill");
    engine::RegisterType<LaunchDeadlyBulletsSkill>("LaunchDeadlyBulletsSkill");
    engine::RegisterType<LaunchFireBallSkill>("LaunchFireBallSkill");
    engine::RegisterType<LaunchSmallBulletsSkill>("LaunchSmallBulletsSkill");
    engine::RegisterType<LaunchRozideBulletsSkill>("LaunchRozideBulletsSkill");
    engine::RegisterType<LaunchRozozeBulletsSkill>("LaunchRozozeBulletsSkill");
    engine::RegisterType<LaunchConstrainerBulletsSkill>("LaunchConstrainerBulletsSkill");
    // The family's members take its fields: after it.
    engine::RegisterType<RozozeShockwaveSkill>("RozozeShockwaveSkill");
    engine::RegisterType<ShockwaveBehaviour>("ShockwaveBehaviour");
    engine::RegisterType<TimeScaleManager>("TimeScaleManager");
    // pickups and props (the drops take the drop's fields: after it)
    engine::RegisterType<Bomb>("Bomb");
    engine::RegisterType<LifeDrop>("LifeDrop");
    engine::RegisterType<Totem>("Totem");
    engine::RegisterType<Bonus>("Bonus");
    engine::RegisterType<LightBlock>("LightBlock");
}

}  // namespace morvex
