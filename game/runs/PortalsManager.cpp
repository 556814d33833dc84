/*
 * Opens and removes portals and carries the player through them. GetThroughPortal sets up the
 * shared state (levelTargetTexture, currentPortal, currentDestination), sends the orb by a delayed
 * call and starts one of two routines, which run over many frames alongside the orb's callbacks.
 * SeamlessRoutine calls InitCameras once and then ApplyCameraTransition per frame, while
 * FadeRoutine hides the change behind a black screen; both call SwitchLevelAndCameras. The orb's
 * arrival leads to ArriveInWorld, which spawns the players. A portal can vanish during a wait, so
 * routines and orb callbacks hold an engine::Ref and resolve it again afterwards.
 */
#include "game/runs/PortalsManager.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "game/actors/Entity.h"
#include "game/actors/Orb.h"
#include "game/ai/NavMover.h"
#include "game/base/Recycler.h"
#include "game/core/GameManager.h"
#include "game/core/RecyclableEntity.h"
#include "game/input/ControllerManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraWorld.h"
#include "game/presentation/LevelCamera.h"
#include "game/runs/GameWorld.h"
#include "game/runs/LevelManager.h"
#include "game/runs/RunManager.h"
#include "game/runs/SpawnManager.h"
#include "game/runs/SpawnPoint.h"
#include "game/story/CutsceneManager.h"

namespace morvex {

namespace {

template <class T>
T* Find() {
    // Gives null when there is no instance, so callers can test the result and skip their step in
    // a scene without that manager.
    return T::HasInstance() ? T::Instance() : nullptr;
}

PlayerManager* Roster() { return Find<PlayerManager>(); }

Player* MainPlayer() {
    PlayerManager* roster = Roster();
    return roster ? roster->mainPlayer.Get() : nullptr;
}

Entity* MainEntity() {
    Player* p = MainPlayer();
    return p ? p->entity.Get() : nullptr;
}

GameWorld* CurrentWorld() {
    GameManager* game = Find<GameManager>();
    return game ? game->currentWorld.Get() : nullptr;
}

engine::Object* CameraTransformOf(LevelCamera* rig) {
    if (!rig) return nullptr;
    if (engine::Object* t = rig->cameraTransform.Get()) return t;
    return rig->GetObject();
}

// The first spawn point of the world's level (its player spawn point first).
SpawnPoint* FirstSpawnPoint(GameWorld* world) {
    // Null when the world, its level or every spawn point is missing. The orb code takes that as a
    // reason to let the player arrive at once.
    LevelManager* level = world ? world->manager.Get() : nullptr;
    if (!level) return nullptr;
    if (SpawnPoint* p = level->GetPlayerSpawnPoint()) return p;
    for (const engine::Ref<SpawnPoint>& p : level->spawnPoints)
        if (p) return p.Get();
    return nullptr;
}

void FadeGui(engine::Color color, float duration) {
    if (CutsceneManager* cutscenes = Find<CutsceneManager>())
        cutscenes->FadeToColor("", CutsceneManager::Screen::GUI, false, color, duration);
}

void BringLightsBack(float duration) {
    if (CutsceneManager* cutscenes = Find<CutsceneManager>()) cutscenes->FadeLights(1, duration);
}

}  // namespace

void PortalsManager::Describe(engine::TypeBuilder<PortalsManager>& t) {
    t.Field("portalPrefab", &PortalsManager::portalPrefab);
    t.Field("portalOpeningShake", &PortalsManager::portalOpeningShake);
    t.Field("dudozOrb", &PortalsManager::dudozOrb);
    t.Field("portalTransitionClip", &PortalsManager::portalTransitionClip);
}

void PortalsManager::OnEnable() { UpdateRenderTexture(); }

void PortalsManager::OnDisable() { goingThroughPortal = false; }

// ---------------------------------------------------------------------------
// portals

void PortalsManager::UpdateRenderTexture() {
    // The texture keeps the screen's aspect ratio at a height of 720: a 1920 x 1080 screen has the
    // ratio 0.5625, and 720 / 0.5625 gives a width of 1280.
    const int height = engine::Screen::Height();
    const int width = engine::Screen::Width();
    // A screen not there yet (no height) gets a square texture.
    const int textureWidth = height > 0 ? static_cast<int>(720.0f / (static_cast<float>(height) / static_cast<float>(width))) : 720;
    // Must come before the new texture is assigned: ReleaseTexture finds the materials to clear by
    // comparing their texture with the one levelTargetTexture still holds.
    ReleaseTexture();
    // A very narrow screen can truncate the width to 0, for instance 1 x 2000 gives 0.36, so at
    // least one pixel is kept.
    levelTargetTexture = std::make_shared<engine::RenderTexture>(std::max(textureWidth, 1), 720);
    levelTargetTexture->name = "PortalTarget";
}

void PortalsManager::ReleaseTexture() {
    if (!levelTargetTexture) return;
    // Nobody keeps drawing into or sampling the texture given up.
    for (const engine::Ref<Portal>& p : spawnedPortals)
        if (Portal* portal = p.Get())
            if (engine::Material* m = portal->InteriorMaterial())
                if (m->GetTexture("_MainTex") == levelTargetTexture) m->SetTexture("_MainTex", nullptr);
    levelTargetTexture.reset();
}

Portal* PortalsManager::GeneratePortal(engine::Vector3 position, GameWorld* destination, RecyclableEntity* prefab) {
    // Each new portal starts by showing its destination, so a caller that wants it hidden must set
    // the flag after this call.
    hideDestinationInPortal = false;
    RecyclableEntity* model = prefab ? prefab : portalPrefab.Get();
    SpawnManager* spawns = Find<SpawnManager>();
    Entity* entity = nullptr;
    if (spawns && model) entity = spawns->SpawnEntity(model, position, nullptr, false);
    // Covers a missing SpawnManager, a missing prefab and a failed spawn alike. Callers have to
    // expect null.
    if (!entity) {
        engine::Log::Warning("PortalsManager: no portal could be spawned");
        return nullptr;
    }
    if (CameraManager* cameras = Find<CameraManager>())
        if (CameraShake* shake = portalOpeningShake.Get()) cameras->Shake(shake);
    Portal* portal = entity->GetObject()->GetComponent<Portal>();
    InitPortal(portal, destination);
    return portal;
}

void PortalsManager::InitPortal(Portal* portal, GameWorld* destination) {
    if (!portal) return;
    // A portal may be used again after an earlier removal, so the mark is cleared here to let
    // RemovePortal act on it once more.
    portal->removedOnce = false;
    if (CutsceneManager* cutscenes = Find<CutsceneManager>()) cutscenes->FadeLights(portal->lightsFade, 3);
    // The source is whatever world is current at this moment, so the current world must be right
    // before a portal is initialised. FadeRoutine relies on this when it opens its temporary
    // portal after SetCurrentWorld.
    portal->SetSourceAndDestination(CurrentWorld(), destination);
    // A portal initialised twice is listed once.
    if (std::find(spawnedPortals.begin(), spawnedPortals.end(), engine::Ref<Portal>(portal)) == spawnedPortals.end())
        spawnedPortals.emplace_back(portal);
}

void PortalsManager::RemovePortal(Portal* portal, bool despawn) {
    if (!portal) return;
    // Once per life: the despawn that a removal causes comes back here.
    if (portal->removedOnce && portal->removedLife == portal->SpawnLife()) return;
    // Both marks are set before the despawn below, because the nested call it causes must already
    // find them and return.
    portal->removedOnce = true;
    portal->removedLife = portal->SpawnLife();
    // Also sweeps out entries whose portal no longer exists.
    std::erase_if(spawnedPortals, [portal](const engine::Ref<Portal>& p) { return !p || p.Get() == portal; });
    if (!GameManager::StateIs(GameState::GameOver)) BringLightsBack(1);
    GameWorld* destination = portal->destination.Get();
    GameManager* game = Find<GameManager>();
    // A destination that was loaded but not entered is unloaded with its portal. GetThroughPortal
    // sets wentThrough at the start of a passage, which keeps the world the player is moving into
    // from being unloaded here.
    if (!portal->wentThrough && destination && destination->IsLoaded() && game) {
        destination->Hide(true);
        game->UnloadLevel(destination, true, false);
    }
    if (despawn) Recycler::Despawn(portal->GetObject());
    // Leaves levelTargetTexture empty. The next GetThroughPortal makes a new one before the camera
    // and the portal interior are given it.
    ReleaseTexture();
}

void PortalsManager::RemovePortalLater(Portal* portal, uint64_t life, float delay) {
    engine::Ref<Portal> ref(portal);
    // One pending removal per portal: another portal's fade, or a passage,
    // leaves this one's removal due.
    InvokeKey(
        "RemovePortal " + std::to_string(reinterpret_cast<uintptr_t>(portal)), [this, ref, life] {
            // The portal can be despawned and spawned again within the delay. Its life number then
            // differs from the one captured, and the newly opened portal is left alone.
            Portal* p = ref.Get();
            if (p && p->SpawnLife() == life) RemovePortal(p, true);
        },
        delay);
}

void PortalsManager::SetTextureToCamera(LevelCamera* camera) {
    if (camera) camera->SetTargetTexture(levelTargetTexture);
}

// ---------------------------------------------------------------------------
// passage

void PortalsManager::GetThroughPortal(Portal* portal, Portal::Transition transition, bool reverse) {
    if (!portal) return;
    PlayerManager* roster = Roster();
    if (ControllerManager* controllers = Find<ControllerManager>(); controllers && roster) {
        // With fewer than two active players everyone in the roster's players list gets the rumble
        // and a light haptic tap; from two on just the active ones do, without the haptic.
        const bool alone = roster->activePlayers.size() < 2;
        const auto& players = alone ? roster->players : roster->activePlayers;
        for (const engine::Ref<Player>& p : players)
            if (Player* player = p.Get())
                controllers->SetRumble(player, 1, 1, 4, 2, alone ? HapticType::LightImpact : HapticType::None);
    }
    // A fresh texture is made before SetTextureToCamera and before either routine calls
    // SetInteriorTexture, so the destination's camera draws into the same texture that the portal
    // shows.
    UpdateRenderTexture();
    portal->transition = transition;
    portal->reverse = reverse;
    // Set before any waiting starts, so that a removal during the passage does not unload the
    // destination.
    portal->wentThrough = true;
    BringLightsBack(1);
    if (GameManager* game = Find<GameManager>()) game->SetState(GameState::Cutscene);
    // Stops a passage routine that is still running, which would otherwise move the cameras and
    // switch worlds underneath this one.
    StopAllRoutines();

    GameWorld* destination = portal->destination.Get();
    currentDestination = destination;
    if (transition == Portal::Transition::Seamless && destination) {
        // The destination stands beside the current world, at x 20 by default, so both can be
        // shown at once without overlapping at the origin. SwitchLevelAndCameras moves it back to
        // zero.
        destination->SetPosition({worldOffset, 0, 0}, true);
        SetTextureToCamera(CameraWorld::RigOf(destination));
        destination->Show();
        destination->hideOnLoad = false;
    }
    if (SpawnManager* spawns = Find<SpawnManager>()) {
        spawns->SetEntitiesInactive(portal->source.Get());
        spawns->SetEntitiesInactive(destination);
    }
    // A reverse passage starts with the camera already at the portal, so it begins on the live
    // view; a forward one begins on the still picture.
    if (!hideDestinationInPortal) portal->PreviewBlend(reverse ? 1 : 0);

    currentPortal = portal;
    // The passage's own calls; pending portal removals stay due.
    CancelInvoke("SendOrbToPortal");
    CancelInvoke("HidePlayer");
    // The delayed call and the routine outlast this function, so they get a Ref instead of the raw
    // pointer.
    engine::Ref<Portal> ref(portal);
    InvokeKey("SendOrbToPortal", [this, ref] { SendOrbToPortal(ref); }, reverse ? 0.5f : 0.25f);

    if (transition == Portal::Transition::Fading)
        StartRoutine(FadeRoutine(ref, 2));
    else
        StartRoutine(SeamlessRoutine(ref));

    if (!reverse)
        if (CameraManager* cameras = Find<CameraManager>()) cameras->LerpToZeroPosition(portal->transitionDuration / 2);
}

void PortalsManager::SendOrbToPortal(engine::Ref<Portal> ref) {
    Portal* portal = ref.Get();
    Entity* entity = MainEntity();
    if (!portal || !entity) return;
    entity->Idle(true, false);
    engine::Ref<Entity> hidden(entity);
    // Runs under its own key so that a new passage can cancel it; otherwise a late call could
    // switch off a player who has already been spawned again.
    InvokeKey("HidePlayer", [hidden] {
        if (Entity* e = hidden.Get()) {
            e->GetObject()->SetActive(false);
            if (NavMover* mover = e->mover.Get()) mover->SetCurrentWaypoint(nullptr);
        }
    }, 0.1f);
    // Read now, while the entity is still active. The centre point is preferred, with the root
    // position as the fallback.
    const engine::Vector3 from = entity->CenterPoint() ? entity->CenterPoint()->GetTransform().Position() : entity->GetObject()->GetTransform().Position();
    engine::Object* target = portal->GetObject();
    // On the way back the orb flies to the destination rig's camera. Without such a camera it
    // keeps the portal as its target.
    if (portal->reverse)
        if (GameWorld* destination = portal->destination.Get())
            if (engine::Object* camera = CameraTransformOf(CameraWorld::RigOf(destination))) target = camera;
    Orb* orb = GeneratePlayerOrb(from, target, [this, ref](Orb* o) { OnPlayerOrbReachedPortal(ref.Get(), o); });
    // Without an orb no callback would come, so the step is run directly and the passage does not
    // stall.
    if (!orb) OnPlayerOrbReachedPortal(portal, nullptr);
}

// Both arguments may be null: the portal can be gone when the orb lands, and the orb is missing
// when the pool gave none. A player is spawned here just for a forward Seamless passage with
// exactly one active player; a Fading passage spawns through SpawnPlayerFromTop from its routine,
// and doing it here too would spawn twice.
void PortalsManager::OnPlayerOrbReachedPortal(Portal* portal, Orb* orb) {
    if (RunManager* runs = Find<RunManager>()) runs->DisplayPortal();
    PlayerManager* roster = Roster();
    if (portal && portal->transition == Portal::Transition::Seamless && !portal->reverse && roster && roster->activePlayers.size() == 1)
        SpawnPlayerFromPortal();
    if (orb) Recycler::Despawn(orb->GetObject());
}

void PortalsManager::InitCameras(Portal* portal) {
    CameraManager* cameras = Find<CameraManager>();
    LevelCamera* gameRig = cameras ? cameras->gameCamera.Get() : nullptr;
    // The game camera is moved to its base position before fromPosition is read below, because
    // that is where the reverse flight ends.
    if (portal->reverse && cameras) {
        cameras->SetLocalPosition({0, 0, 0});
        cameras->TranslateToBasePosition(0);
    }
    LevelCamera* destinationRig = CameraWorld::RigOf(portal->destination.Get());
    LevelCamera* sourceRig = CameraWorld::RigOf(portal->source.Get());
    if (destinationRig) destinationRig->SetCamerasActive(true);
    if (sourceRig) sourceRig->SetCamerasActive(true);
    const engine::Vector3 forward{0, 0, 1};
    // The flight ends cameraDistance in front of the portal on the z axis: a portal at z 0 with a
    // distance of 5 gives z -5.
    targetPosition = portal->GetObject()->GetTransform().Position() - forward * portal->cameraDistance;
    fromCamera = CameraTransformOf(gameRig);
    fromPosition = fromCamera ? fromCamera->GetTransform().Position() : engine::Vector3{0, 0, 0};
    targetOffset = targetPosition - fromPosition;
    targetCamera = CameraTransformOf(destinationRig);
    engine::Vector3 targetParent{0, 0, 0}, fromParent{0, 0, 0};
    if (engine::Object* t = targetCamera.Get())
        if (engine::Object* parent = t->Parent()) targetParent = parent->GetTransform().LocalPosition();
    if (engine::Object* f = fromCamera.Get())
        if (engine::Object* parent = f->Parent()) fromParent = parent->GetTransform().LocalPosition();
    // The two rigs may hang under parents with different local positions. This difference is added
    // when the destination camera is made to follow the game camera.
    cameraOffset = targetParent - fromParent;
    linkedToTargetCamera = true;
    cameraElapsedTime = 0;
}

void PortalsManager::ApplyCameraTransition(Portal* portal, float scale, float elapsed) {
    // A portal without fade-out time turns transparent at once when the flight ends.
    float transparency;
    // The fade fills the last fadeOutDuration seconds of the flight. With a flight of 2 and a fade
    // of 0.5, an elapsed time of 1.5 gives 0, 1.75 gives 0.5 and 2 gives 1.
    if (portal->fadeOutDuration > 0)
        transparency = std::clamp((elapsed - (portal->transitionDuration - portal->fadeOutDuration)) / portal->fadeOutDuration, 0.0f, 1.0f);
    else
        transparency = elapsed >= portal->transitionDuration ? 1.0f : 0.0f;
    // Reaches the full live view at half the flight. Scale 0.75 passes 1.5, and the shader clamps
    // _PreviewBlend to 1.
    if (!hideDestinationInPortal) portal->PreviewBlend(2 * scale);
    portal->Fade(transparency, false);
    // The destination camera copies the game camera's motion, shifted so that it finishes at the
    // game camera's starting point plus worldOffset. With cameraOffset 0, a start at z -10 and a
    // target at z -2, targetOffset is 8: the destination camera goes from z -18 to z -10 at x 20
    // more. Once the world moves back by 20, its view matches the game camera restored to
    // fromPosition.
    if (engine::Object* from = fromCamera.Get()) {
        from->GetTransform().SetPosition(portal->transitionCurve.Lerp(fromPosition, targetPosition, scale));
        if (engine::Object* target = targetCamera.Get())
            target->GetTransform().SetPosition(from->GetTransform().Position() + cameraOffset - targetOffset + engine::Vector3{worldOffset, 0, 0});
    }
}

// Here from is the world being left and to the one being entered, so a seamless reverse passage
// hands in the portal's destination as from.
void PortalsManager::SwitchLevelAndCameras(Portal* portal, GameWorld* from, GameWorld* to) {
    Entity* entity = MainEntity();
    if (entity)
        if (NavMover* mover = entity->mover.Get()) mover->SetCurrentWaypoint(nullptr);
    if (engine::Object* camera = fromCamera.Get()) camera->GetTransform().SetPosition(fromPosition);
    // A forward seamless passage can have spawned the player while the destination stood
    // worldOffset to the side. The player moves back along with the world: x 23 becomes 3.
    if (entity && !portal->reverse) entity->GetObject()->GetTransform().Translate({-worldOffset, 0, 0});
    LevelCamera* toRig = CameraWorld::RigOf(to);
    if (toRig) toRig->SetCamerasActive(true);
    if (to) to->SetPosition({0, 0, 0}, true);
    if (from) {
        // The world being left is also put back at zero, since in a seamless reverse passage it is
        // the one that was shifted.
        from->SetPosition({0, 0, 0}, true);
        from->Hide(true);
    }
    if (to) to->Show();
    // The entered world's camera may still be drawing into the portal texture and has to draw to
    // the screen from now on.
    if (toRig) toRig->RemoveTargetTexture();
}

engine::Routine PortalsManager::SeamlessRoutine(engine::Ref<Portal> ref) {
    Portal* portal = ref.Get();
    if (!portal) co_return;
    const bool reverse = portal->reverse;
    portal->SetInteriorTexture(levelTargetTexture);
    cameraElapsedTime = 0;
    goingThroughPortal = true;
    onGoingThroughPortal.Invoke(portal);
    InitCameras(portal);
    // Places cameras, blend and fade at their starting values before the first wait, since
    // InitCameras has just switched both rigs on. Reverse starts at the portal end of the flight,
    // with scale 1.
    if (reverse)
        ApplyCameraTransition(portal, 1, portal->transitionDuration);
    else
        ApplyCameraTransition(portal, 0, 0);
    if (portalTransitionClip)
        if (AudioManager* audio = Find<AudioManager>()) audio->PlaySound(portalTransitionClip.value, false, 0, 0.25f);
    GameWorld* source = portal->source.Get();
    GameWorld* destination = portal->destination.Get();
    // The portal keeps its source and destination in both directions, so a reverse passage swaps
    // which of them is left and which is entered.
    GameWorld* left = reverse ? destination : source;
    GameWorld* entered = reverse ? source : destination;
    if (left && left->envManager) {
        left->envManager->StopParticles();
        left->envManager->StopSFX();
    }
    if (entered && entered->envManager) {
        entered->envManager->StartParticles();
        entered->envManager->StartSFX();
    }
    co_await engine::WaitSeconds{0.75f};

    // The portal may have gone during the wait, so the pointer is fetched from the Ref again
    // before it is used.
    if ((portal = ref.Get()) == nullptr) co_return;
    if (engine::ParticleSystem* particles = portal->particles.Get()) particles->Stop();
    while (cameraElapsedTime < portal->transitionDuration) {
        co_await engine::EndOfFrame{};
        if ((portal = ref.Get()) == nullptr) co_return;
        cameraElapsedTime += engine::Time::DeltaTime();
        // The last frame usually overshoots. Capping 2.03 at a duration of 2 makes the final step
        // land exactly on the end of the flight.
        const float elapsed = std::min(cameraElapsedTime, portal->transitionDuration);
        const float progress = portal->transitionDuration > 0 ? elapsed / portal->transitionDuration : 1;
        // Reverse plays the same flight backwards. With a duration of 2 and 0.5 elapsed, scale is
        // 0.75 and the time handed on is 1.5, so the portal goes from transparent to opaque.
        const float scale = reverse ? 1 - progress : progress;
        ApplyCameraTransition(portal, scale, reverse ? portal->transitionDuration - elapsed : elapsed);
    }
    portal->Fade(reverse ? 0 : 1, false);
    co_await engine::WaitSeconds{0.6f};

    if ((portal = ref.Get()) == nullptr) co_return;
    if (reverse)
        SwitchLevelAndCameras(portal, portal->destination.Get(), portal->source.Get());
    else
        SwitchLevelAndCameras(portal, portal->source.Get(), portal->destination.Get());
    co_await engine::EndOfFrame{};

    linkedToTargetCamera = false;
    goingThroughPortal = false;
    // The passage is over: cameras may switch on opaque screens again.
    currentPortal = nullptr;
    // A reverse passage ends here and leaves its portal in place.
    if (reverse || (portal = ref.Get()) == nullptr) co_return;
    // Listeners are told before the removal, while the portal is still spawned and listed.
    portal->onGotThrough.Invoke(portal);
    if (CameraManager* cameras = Find<CameraManager>()) cameras->CancelLerpFromZero(1);
    RemovePortal(portal, true);
}

engine::Routine PortalsManager::FadeRoutine(engine::Ref<Portal> ref, float fadeDuration) {
    Portal* portal = ref.Get();
    if (!portal) co_return;
    // Fading to black takes half of the portal's fade-out time and fading back the other half: a
    // fadeOutDuration of 2 gives one second each.
    fadeDuration = portal->fadeOutDuration / 2;
    const bool reverse = portal->reverse;
    portal->SetInteriorTexture(levelTargetTexture);
    // The worlds are held in their own Refs, so the steps after the waits use the pair the passage
    // started with.
    engine::Ref<GameWorld> source = portal->source;
    engine::Ref<GameWorld> destination = portal->destination;
    // Black is reached exactly at transitionDuration: with 3 and a fade-out of 2 this waits 1
    // second and the fade takes 1 more. A fade-out longer than the passage gives a wait of 0.
    co_await engine::WaitSeconds{std::max(0.0f, portal->transitionDuration - portal->fadeOutDuration)};

    currentDestination = destination;
    FadeGui(engine::Color{0, 0, 0, 1}, fadeDuration);
    if (fadeDuration > 0) co_await engine::WaitSeconds{fadeDuration};

    if ((portal = ref.Get()) == nullptr) co_return;
    SwitchLevelAndCameras(portal, source.Get(), destination.Get());
    // Has to precede GeneratePortal, which takes the current world as the temporary portal's
    // source.
    if (GameManager* game = Find<GameManager>()) game->SetCurrentWorld(destination.Get(), false);
    if (CameraManager* cameras = Find<CameraManager>()) cameras->ResetAbsolutePosition();
    engine::Vector3 landing{0, 0, 0};
    if (SpawnPoint* point = FirstSpawnPoint(destination.Get())) landing = point->GetObject()->GetTransform().Position();
    Portal* temporary = GeneratePortal(landing + engine::Vector3{0, 0.7f, 0.1f}, nullptr, nullptr);
    if (temporary) {
        temporary->wentThrough = true;
        temporary->GetObject()->GetTransform().SetLocalEulerAngles({-60, 0, 0});
    }
    engine::Ref<Portal> temporaryRef(temporary);
    goingThroughPortal = true;
    onGoingThroughPortal.Invoke(portal);
    FadeGui(engine::Color{0, 0, 0, 0}, fadeDuration);
    if (fadeDuration > 0) co_await engine::WaitSeconds{fadeDuration};

    // Must run while currentPortal is still set, because the arrival callback captures it. It is
    // cleared a second later, below.
    SpawnPlayerFromTop();
    co_await engine::WaitSeconds{1};

    if (Portal* t = temporaryRef.Get()) t->FadeOutAndRemove(0.5f, true);
    if (!reverse)
        if (CameraManager* cameras = Find<CameraManager>()) cameras->CancelLerpFromZero(1);
    linkedToTargetCamera = false;
    currentPortal = nullptr;
    goingThroughPortal = false;
    co_await engine::WaitSeconds{1};

    if (reverse || (portal = ref.Get()) == nullptr) co_return;
    portal->onGotThrough.Invoke(portal);
    RemovePortal(portal, true);
}

// ---------------------------------------------------------------------------
// player orbs

Orb* PortalsManager::SpawnOrb(engine::Vector3 from) {
    engine::Object* model = dudozOrb.Get();
    // The model has to carry a Recyclable to be spawned from the pool. A missing model, component,
    // pooled object or Orb gives null.
    Recyclable* pooled = model ? model->GetComponent<Recyclable>() : nullptr;
    engine::Object* o = pooled ? Recycler::Spawn(pooled, from, engine::Quaternion(1, 0, 0, 0)) : nullptr;
    return o ? o->GetComponent<Orb>() : nullptr;
}

// Sends the orb to an object with a fixed flight time of 1; the overload below takes a point and a
// duration. The caller despawns the orb in its callback.
Orb* PortalsManager::GeneratePlayerOrb(engine::Vector3 from, engine::Object* target, OrbCallback callback) {
    Orb* orb = SpawnOrb(from);
    if (!orb) return nullptr;
    orb->GetToTarget(target, std::move(callback), 1, {0, 0, 0}, 0);
    return orb;
}

Orb* PortalsManager::GeneratePlayerOrb(engine::Vector3 from, engine::Vector3 target, OrbCallback callback, float duration) {
    Orb* orb = SpawnOrb(from);
    if (!orb) return nullptr;
    orb->GetToTarget(target, std::move(callback), duration, {0, 0, 0}, 0);
    return orb;
}

namespace {

// Height of the centre point above the entity's root, or 0 without an entity or centre point.
float CenterHeight(Entity* entity) {
    engine::Object* center = entity ? entity->centerPoint.Get() : nullptr;
    return center ? center->GetTransform().LocalPosition().y : 0;
}

}  // namespace

void PortalsManager::SpawnPlayerFromPortal() {
    Portal* portal = currentPortal.Get();
    GameWorld* destination = currentDestination.Get();
    if (portal && portal->reverse) return;
    engine::Ref<Portal> ref(portal);
    // Captures the portal as it is now, since currentPortal may be cleared or replaced while the
    // orb is in flight.
    auto arrive = [this, ref](Orb* orb) {
        ArriveInWorld(ref.Get());
        if (orb) Recycler::Despawn(orb->GetObject());
    };
    SpawnPoint* point = FirstSpawnPoint(destination);
    engine::Camera* camera = destination ? destination->MainCamera() : nullptr;
    Orb* orb = nullptr;
    if (point) {
        engine::Vector3 from{0, 0, 0};
        // Starts 3 units ahead of the destination camera along z, then shifts by a fifth of the
        // portal's position: a portal at x 10 moves the start by 2.
        if (camera) from = camera->GetObject()->GetTransform().Position() + engine::Vector3{0, 0, 3};
        if (portal) from += portal->GetObject()->GetTransform().Position() / 5.0f;
        // Aims twice the centre's height above the spawn point, so a centre at 0.5 gives a target
        // 1 unit up.
        const engine::Vector3 to = point->GetObject()->GetTransform().Position() + engine::Vector3{0, 2 * CenterHeight(MainEntity()), 0};
        orb = GeneratePlayerOrb(from, to, arrive, 2);
    }
    // Covers both a world without a spawn point and an empty pool.
    if (!orb) arrive(nullptr);
}

void PortalsManager::SpawnPlayerFromTop() {
    engine::Ref<Portal> ref(currentPortal.Get());
    auto arrive = [this, ref](Orb* orb) {
        ArriveInWorld(ref.Get());
        if (orb) Recycler::Despawn(orb->GetObject());
    };
    Orb* orb = nullptr;
    if (SpawnPoint* point = FirstSpawnPoint(currentDestination.Get())) {
        const engine::Vector3 at = point->GetObject()->GetTransform().Position();
        engine::Vector3 center{0, 0, 0};
        if (Entity* e = MainEntity())
            if (engine::Object* c = e->centerPoint.Get()) center = c->GetTransform().LocalPosition();
        // Starts 0.7 above the spawn point, the same height at which FadeRoutine opens its
        // temporary portal.
        orb = GeneratePlayerOrb(at + engine::Vector3{0, 0.7f, 0}, at + center * 2.0f, arrive, 1);
    }
    if (!orb) arrive(nullptr);
}

void PortalsManager::OnPlayerOrbReachedSpawnPoint(Orb* orb) {
    // Uses the portal current at the time of the call, unlike the callbacks above, which keep the
    // one they were created with.
    ArriveInWorld(currentPortal.Get());
    if (orb) Recycler::Despawn(orb->GetObject());
}

void PortalsManager::ArriveInWorld(Portal* portal) {
    PlayerManager* roster = Roster();
    if (ControllerManager* controllers = Find<ControllerManager>(); controllers && roster)
        for (const engine::Ref<Player>& p : roster->players)
            if (Player* player = p.Get()) controllers->SetRumble(player, 0, 0, 0, 0, HapticType::Success);
    // A reverse passage arrives in the portal's source. Otherwise the portal's own destination
    // wins, and currentDestination serves when there is no portal or it has no destination. With
    // no world at all, nobody is spawned.
    GameWorld* world = portal && portal->reverse ? portal->source.Get() : currentDestination.Get();
    if (portal && !portal->reverse && portal->destination) world = portal->destination.Get();
    if (roster && world) roster->SpawnAllPlayersInWorld(world);
}

}  // namespace morvex
