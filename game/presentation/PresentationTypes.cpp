/*
 * Ties presentation component classes to the string names that content uses for them, in one
 * function made of plain RegisterType calls. The calls run in three groups: sound, effects and
 * lighting, then the game camera. Where a type builds on another one of the list, the base is
 * registered ahead of it. The strings are separate from the C++ names, so renaming a class leaves
 * content working as long as its string stays the same. The sound group repeats the names that
 * SoundTypes.cpp registers, so a change to one list usually belongs in both.
 */
#include "game/presentation/PresentationTypes.h"

#include "engine/core/Fields.h"
#include "game/presentation/AmbiantFX.h"
#include "game/presentation/AnimFX.h"
#include "game/presentation/AnimationStart.h"
#include "game/presentation/AnimationToggle.h"
#include "game/presentation/Audio.h"
#include "game/presentation/AudioCameraSwaper.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/BackgroundMusic.h"
#include "game/presentation/BasicLightningFX.h"
#include "game/presentation/BombExplosionFX.h"
#include "game/presentation/BonusFX.h"
#include "game/presentation/BulletChargeFX.h"
#include "game/presentation/CameraAnchor.h"
#include "game/presentation/CameraBoundaries.h"
#include "game/presentation/CameraEffect.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraOrient.h"
#include "game/presentation/CameraRenderSettings.h"
#include "game/presentation/CameraScaleFactor.h"
#include "game/presentation/CameraShake.h"
#include "game/presentation/CameraTransition.h"
#include "game/presentation/DisableCandleSmooke.h"
#include "game/presentation/EnergySphere.h"
#include "game/presentation/FXManager.h"
#include "game/presentation/GhostTrail.h"
#include "game/presentation/LevelCamera.h"
#include "game/presentation/LightFX.h"
#include "game/presentation/LightingManager.h"
#include "game/presentation/MagicSlash.h"
#include "game/presentation/MoonEffects.h"
#include "game/presentation/MusicsList.h"
#include "game/presentation/ObjectShake.h"
#include "game/presentation/OffsetAnimation.h"
#include "game/presentation/Parallax.h"
#include "game/presentation/PostProcessActivator.h"
#include "game/presentation/PowerZone.h"
#include "game/presentation/QuadFX.h"
#include "game/presentation/QuadFXRenderer.h"
#include "game/presentation/ShockwaveSpikeFX.h"
#include "game/presentation/SimpleLightBeamMesh.h"
#include "game/presentation/Sound.h"
#include "game/presentation/SoundMixer.h"
#include "game/presentation/SpecialFX.h"
#include "game/presentation/SpriteBlend.h"
#include "game/presentation/SpriteExtended.h"
#include "game/presentation/SpriteFX.h"
#include "game/presentation/SpriteReplacement.h"
#include "game/presentation/SpriteSwitcher.h"
#include "game/presentation/SwitchMaterialFX.h"
#include "game/presentation/TextureMaps.h"
#include "game/presentation/ToolkitCameraAnchor.h"

namespace morvex {

void RegisterPresentationTypes() {
    // sounds and music
    engine::RegisterType<Audio>("Audio");
    engine::RegisterType<AudioManager>("AudioManager");
    // Content can set this type's levels and mutes, but its three mixer pointers are not among the
    // described fields. They come from code, or from the defaults taken in SoundMixer::OnWake.
    engine::RegisterType<SoundMixer>("SoundMixer");
    engine::RegisterType<Music>("Music");
    engine::RegisterType<MusicsList>("MusicsList");
    engine::RegisterType<Sound>("Sound");
    // Stays after Sound, whose variant it is, to keep bases first.
    engine::RegisterType<BackgroundMusic>("BackgroundMusic");
    engine::RegisterType<AudioCameraSwaper>("AudioCameraSwaper");
    // effects and lighting
    engine::RegisterType<FXManager>("FXManager");
    engine::RegisterType<TextureMaps>("TextureMaps");
    engine::RegisterType<SpriteFX>("SpriteFX");
    // QuadFX declares no Describe of its own, so its owner, id and renderer reference are not set
    // up as content fields by this class; code that makes the quad has to fill them in.
    engine::RegisterType<QuadFX>("QuadFX");
    // Describes itself only through its MeshRenderer base, so it adds no content fields. It finds
    // the QuadFX on its own object at draw time, which is why the two types are used together.
    engine::RegisterType<QuadFXRenderer>("QuadFXRenderer");
    engine::RegisterType<LightFX>("LightFX");
    engine::RegisterType<AmbiantFX>("AmbiantFX");
    engine::RegisterType<LightingManager>("LightingManager");
    // Has to stay ahead of ShockwaveSpikeFX, whose Describe names SpecialFX as its base and adds
    // its own fields to the inherited ones.
    engine::RegisterType<SpecialFX>("SpecialFX");
    engine::RegisterType<BombExplosionFX>("BombExplosionFX");
    engine::RegisterType<BulletChargeFX>("BulletChargeFX");
    engine::RegisterType<ShockwaveSpikeFX>("ShockwaveSpikeFX");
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
    engine::RegisterType<Parallax>("Parallax");
    engine::RegisterType<AnimationStart>("AnimationStart");
    engine::RegisterType<AnimationToggle>("AnimationToggle");
    engine::RegisterType<PowerZone>("PowerZone");
    engine::RegisterType<MagicSlash>("MagicSlash");
    // The string is a key, not display text: its spelling has to match content letter for letter,
    // so correct it in both places or in neither.
    engine::RegisterType<DisableCandleSmooke>("DisableCandleSmooke");
    engine::RegisterType<EnergySphere>("EnergySphere");
    engine::RegisterType<PostProcessActivator>("PostProcessActivator");
    // Only the authored inputs are described. The vertex arrays, the mesh and the underscored
    // copies are rebuilt from them when the component is enabled.
    engine::RegisterType<SimpleLightBeamMesh>("SimpleLightBeamMesh");
    // the game camera
    engine::RegisterType<CameraManager>("CameraManager");
    engine::RegisterType<CameraShake>("CameraShake");
    engine::RegisterType<LevelCamera>("LevelCamera");
    engine::RegisterType<CameraBoundaries>("CameraBoundaries");
    engine::RegisterType<CameraEffect>("CameraEffect");
    engine::RegisterType<CameraScaleFactor>("CameraScaleFactor");
    engine::RegisterType<CameraRenderSettings>("CameraRenderSettings");
    engine::RegisterType<ToolkitCameraAnchor>("ToolkitCameraAnchor");
    engine::RegisterType<CameraAnchor>("CameraAnchor");
    engine::RegisterType<CameraOrient>("CameraOrient");
    engine::RegisterType<CameraTransition>("CameraTransition");
}

}  // namespace morvex
