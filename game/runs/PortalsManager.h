#pragma once
// PortalsManager: the scene singleton of the portals between worlds. It
// spawns portals (GeneratePortal: lights dimmed, the opening shake, listed in
// spawnedPortals), renders the destination into levelTargetTexture (720
// pixels high, as wide as the screen's ratio asks; 720 x 720 for a screen
// without height; a new texture releases the one it replaces), and plays the
// passage of the player (GetThroughPortal):
//
// - Seamless: the destination is placed worldOffset beside the current
//   world, the camera flies into the portal along its transitionCurve while
//   the preview blends to the live view and the portal fades over its last
//   fadeOutDuration, then the worlds switch. A reverse passage (the way back)
//   ends there; otherwise onGotThrough and the portal is removed.
// - Fading: the screen goes black, the worlds switch, a temporary portal
//   opens above the destination's first spawn point and the player drops out
//   of it; then onGotThrough (not for reverse) and the portal is removed.
// goingThroughPortal is true from the camera part of a passage to its end,
// currentPortal from the start to the end of either passage.
//
// The player is carried by a pooled orb (dudozOrb). When the pool gives no
// orb, or the world has no spawn point, the arrival runs at once; an arrival
// always uses the portal the orb was sent for. RemovePortal acts once per
// portal life.

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Type.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Fields.h"
#include "game/presentation/CameraShake.h"
#include "game/base/Singleton.h"
#include "game/runs/Portal.h"

namespace engine {
class RenderTexture;
}

namespace morvex {

class CameraShake;
class GameWorld;
class LevelCamera;
class Orb;
class RecyclableEntity;

class PortalsManager : public Singleton<PortalsManager> {
public:
    using OrbCallback = std::function<void(Orb*)>;

    static inline float worldOffset = 20;  // world units beside the current world during a seamless passage

    // authored -----------------------------------------------------------------
    engine::Ref<RecyclableEntity> portalPrefab;
    engine::Ref<CameraShake> portalOpeningShake;
    engine::Ref<engine::Object> dudozOrb;  // pooled
    engine::Asset<engine::AudioClip> portalTransitionClip;

    // live ---------------------------------------------------------------------
    std::vector<engine::Ref<Portal>> spawnedPortals;
    std::shared_ptr<engine::RenderTexture> levelTargetTexture;
    bool goingThroughPortal = false;  // a passage is under way
    engine::Event<Portal*> onGoingThroughPortal;
    bool hideDestinationInPortal = false;
    engine::Ref<GameWorld> currentDestination;
    engine::Ref<Portal> currentPortal;
    engine::Vector3 fromPosition{0, 0, 0}, targetPosition{0, 0, 0}, targetOffset{0, 0, 0}, cameraOffset{0, 0, 0};
    engine::Ref<engine::Object> fromCamera, targetCamera;
    bool linkedToTargetCamera = false;
    float cameraElapsedTime = 0;

    // portals ------------------------------------------------------------------
    void UpdateRenderTexture();
    Portal* GeneratePortal(engine::Vector3 position, GameWorld* destination, RecyclableEntity* prefab = nullptr);
    void InitPortal(Portal* portal, GameWorld* destination);
    void RemovePortal(Portal* portal, bool despawn);
    // RemovePortal after `delay` game seconds, unless the portal left the
    // life it had when asked.
    void RemovePortalLater(Portal* portal, uint64_t life, float delay);
    bool IsTravellingThroughPortal() const { return static_cast<bool>(currentPortal); }
    void SetTextureToCamera(LevelCamera* camera);

    // passage ------------------------------------------------------------------
    void GetThroughPortal(Portal* portal, Portal::Transition transition, bool reverse);

    // player orbs --------------------------------------------------------------
    // None when the pool gives no orb.
    Orb* GeneratePlayerOrb(engine::Vector3 from, engine::Object* target, OrbCallback callback);
    Orb* GeneratePlayerOrb(engine::Vector3 from, engine::Vector3 target, OrbCallback callback, float duration);
    void SpawnPlayerFromTop();
    void SpawnPlayerFromPortal();
    void OnPlayerOrbReachedSpawnPoint(Orb* orb);

    static void Describe(engine::TypeBuilder<PortalsManager>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Orb* SpawnOrb(engine::Vector3 from);
    void SendOrbToPortal(engine::Ref<Portal> portal);
    void OnPlayerOrbReachedPortal(Portal* portal, Orb* orb);
    void ArriveInWorld(Portal* portal);
    void InitCameras(Portal* portal);
    void ApplyCameraTransition(Portal* portal, float scale, float elapsed);
    void SwitchLevelAndCameras(Portal* portal, GameWorld* from, GameWorld* to);
    engine::Routine SeamlessRoutine(engine::Ref<Portal> portal);
    engine::Routine FadeRoutine(engine::Ref<Portal> portal, float fadeDuration);
    void ReleaseTexture();
};

}  // namespace morvex
