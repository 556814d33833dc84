/*
 * Makes the presentation effect classes known to the engine's type registry, each under a string
 * name, through one function that the program calls as a whole. The engine's render and animation
 * types and the pool types go in first through their own functions, then the effect classes follow
 * one by one. Nothing is decided or stored here.
 */
#include "game/presentation/FXTypes.h"

#include "engine/core/Fields.h"
#include "engine/anim/Animator.h"
#include "engine/render/RenderTypes.h"
#include "game/actors/Impact.h"
#include "game/core/Recycler.h"
#include "game/presentation/AnimFX.h"
#include "game/presentation/BasicLightningFX.h"
#include "game/presentation/BombExplosionFX.h"
#include "game/presentation/BonusFX.h"
#include "game/presentation/BulletChargeFX.h"
#include "game/presentation/AmbiantFX.h"
#include "game/presentation/FXManager.h"
#include "game/presentation/GhostTrail.h"
#include "game/presentation/LightFX.h"
#include "game/presentation/LightingManager.h"
#include "game/presentation/ObjectShake.h"
#include "game/presentation/QuadFX.h"
#include "game/presentation/QuadFXRenderer.h"
#include "game/presentation/SpecialFX.h"
#include "game/presentation/SpriteFX.h"
#include "game/presentation/TextureMaps.h"
#include "game/presentation/SwitchMaterialFX.h"
#include "game/presentation/SpriteExtended.h"
#include "game/presentation/SpriteBlend.h"
#include "game/presentation/SpriteReplacement.h"
#include "game/presentation/SpriteSwitcher.h"
#include "game/presentation/OffsetAnimation.h"
#include "game/presentation/AnimationStart.h"
#include "game/presentation/AnimationToggle.h"
#include "game/presentation/PowerZone.h"
#include "game/presentation/MagicSlash.h"
#include "game/presentation/MoonEffects.h"
#include "game/presentation/DisableCandleSmooke.h"
#include "game/presentation/EnergySphere.h"
#include "game/presentation/PostProcessActivator.h"
#include "game/presentation/SimpleLightBeamMesh.h"

namespace morvex {

// A new effect class needs its header included above and a line of its own here. EntitySound and
// EntitySoundsList have no line: their Describe takes a RecordBuilder, while that of FXManager
// takes a TypeBuilder.
void RegisterFXTypes() {
    engine::RegisterRenderTypes();
    engine::RegisterAnimationTypes();
    RegisterPoolTypes();
    // Each string is spelt exactly like its class. It is a literal, so renaming a class leaves the
    // registered name as it was until the string is edited too.
    engine::RegisterType<FXManager>("FXManager");
    engine::RegisterType<TextureMaps>("TextureMaps");
    engine::RegisterType<SpriteFX>("SpriteFX");
    engine::RegisterType<QuadFX>("QuadFX");
    engine::RegisterType<QuadFXRenderer>("QuadFXRenderer");
    engine::RegisterType<LightFX>("LightFX");
    // The spelling is part of the name: a lookup for "AmbientFX" would not match this entry. The
    // same goes for "DisableCandleSmooke" below.
    engine::RegisterType<AmbiantFX>("AmbiantFX");
    engine::RegisterType<LightingManager>("LightingManager");
    engine::RegisterType<Impact>("Impact");  // explosions carry one
    // From here on come the separate effects; the manager, sprite, quad and lighting classes stand
    // above.
    engine::RegisterType<SpecialFX>("SpecialFX");
    engine::RegisterType<BombExplosionFX>("BombExplosionFX");
    engine::RegisterType<BulletChargeFX>("BulletChargeFX");
    engine::RegisterType<AnimFX>("AnimFX");
    engine::RegisterType<BasicLightningFX>("BasicLightningFX");
    engine::RegisterType<BonusFX>("BonusFX");
    engine::RegisterType<GhostTrail>("GhostTrail");
    engine::RegisterType<ObjectShake>("ObjectShake");
    engine::RegisterType<MoonEffects>("MoonEffects");
    engine::RegisterType<SwitchMaterialFX>("SwitchMaterialFX");
    engine::RegisterType<SpriteExtended>("SpriteExtended");
    engine::RegisterType<SpriteBlend>("SpriteBlend");
    engine::RegisterType<SpriteReplacement>("SpriteReplacement");
    engine::RegisterType<SpriteSwitcher>("SpriteSwitcher");
    engine::RegisterType<OffsetAnimation>("OffsetAnimation");
    engine::RegisterType<AnimationStart>("AnimationStart");
    engine::RegisterType<AnimationToggle>("AnimationToggle");
    engine::RegisterType<PowerZone>("PowerZone");
    engine::RegisterType<MagicSlash>("MagicSlash");
    engine::RegisterType<DisableCandleSmooke>("DisableCandleSmooke");
    engine::RegisterType<EnergySphere>("EnergySphere");
    engine::RegisterType<PostProcessActivator>("PostProcessActivator");
    engine::RegisterType<SimpleLightBeamMesh>("SimpleLightBeamMesh");
}

}  // namespace morvex
