// The run manager's portals: the portal leading into a run's world, the
// loading of its destination, the passage and the end of the travel.

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "game/actors/Entity.h"
#include "game/core/GameManager.h"
#include "game/core/GameParameters.h"
#include "game/core/RecyclableEntity.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/runs/GameWorld.h"
#include "game/runs/GeneratorRules.h"
#include "game/runs/LevelManager.h"
#include "game/runs/Portal.h"
#include "game/runs/PortalsManager.h"
#include "game/runs/RunManager.h"
#include "game/runs/SpawnPoint.h"

namespace morvex {

namespace {

GameManager* Game() { return GameManager::HasInstance() ? GameManager::Instance() : nullptr; }

// Takes the last phase whose firstWave is not past `wave`: with first waves 1, 6 and 11, wave 7
// gives the second phase. The loop does not stop at a match, so the phases must be in ascending
// order of first wave. A wave before them all gives the first phase.
const RunPhases::Phase* PhaseAt(const GameRun& run, int wave) {
    const RunPhases::Phase* found = nullptr;
    for (int i = 0; i < run.phases.Count(); ++i)
        if (const RunPhases::Phase* p = run.phases.GetPhase(i); p && p->firstWave <= wave) found = p;
    return found ? found : run.phases.GetPhase(0);
}

// The world of the run's phase at its current wave, or none.
GameWorld* RunWorld(const GameRun* run) {
    const RunPhases::Phase* phase = run ? PhaseAt(*run, run->currentWave) : nullptr;
    return phase ? phase->world() : nullptr;
}

Player* MainPlayer() {
    PlayerManager* roster = PlayerManager::HasInstance() ? PlayerManager::Instance() : nullptr;
    return roster ? roster->mainPlayer.Get() : nullptr;
}

engine::Vector3 PositionOf(const SpawnPoint* point) { return point->GetObject()->GetTransform().Position(); }

// Switching off and on restarts the portal's appearance; it also shows a portal that was inactive.
void Toggle(Portal* portal) {
    engine::Object* o = portal->GetObject();
    o->SetActive(false);
    o->SetActive(true);
}

}  // namespace

void RunManager::DescribePortals(engine::TypeBuilder<RunManager>& t) {
    t.Field("gatePortalPrefab", &RunManager::gatePortalPrefab);
    t.Field("basePortalPrefab", &RunManager::basePortalPrefab);
}

// The phase is looked up on each call, so the answer follows currentWave and can change between
// two calls once the run enters another phase.
GeneratorRules* RunManager::CurrentRules() const {
    const RunPhases::Phase* phase = run ? PhaseAt(*run, run->currentWave) : nullptr;
    return phase ? phase->rules() : nullptr;
}

void RunManager::SpawnGatePortal(GameWorld* destination) {
    if (!destination) destination = RunWorld(run.get());
    Portal* portal = SpawnPortalForLevel(destination);
    if (!portal) return;
    // Hidden as soon as it is made; DisplayPortal later switches it on through Toggle.
    portal->GetObject()->SetActive(false);
    if (!destination)
        if (engine::Material* m = portal->InteriorMaterial()) m->SetTexture("_PreviewTex", nullptr);
}

Portal* RunManager::SpawnPortalForLevel(GameWorld* level) {
    GameManager* game = Game();
    Portal* portal = currentPortal.Get();
    if (!portal) {
        // The prefab matters only when no portal is current; an existing one is kept and pointed
        // at the new level.
        RecyclableEntity* prefab = game && game->IsInMenuEnvironment() ? gatePortalPrefab.Get() : basePortalPrefab.Get();
        portal = SpawnPortalForLevel(level, prefab);
    } else if (portal->destination.Get() != level) {
        // Replays its appearance.
        Toggle(portal);
    }
    // Set for a reused portal too, even with an unchanged destination: the current world may have
    // changed since, and OnGotThroughPortal decides from the source what to unload.
    if (portal) portal->SetSourceAndDestination(game ? game->currentWorld.Get() : nullptr, level);
    return portal;
}

Portal* RunManager::SpawnPortalForLevel(GameWorld* level, RecyclableEntity* prefab) {
    // Unlike the overload above, a current portal leading elsewhere is not pointed at the new
    // level: a new one is generated.
    if (Portal* portal = currentPortal.Get(); portal && portal->destination.Get() == level) return portal;
    currentPortal = nullptr;
    PortalsManager* portals = PortalsManager::Instance();
    GameManager* game = Game();
    if (!portals) return nullptr;
    engine::Vector3 position{0, 0, 0};
    const SpawnPoint* point = nullptr;
    Entity* entity = nullptr;
    // In the menu environment only the tagged point is tried. Without one, the position comes from
    // the player spawn point below, not from the player.
    if (game && game->IsInMenuEnvironment()) {
        GameWorld* menu = game->menuLevel.Get();
        if (LevelManager* level_ = menu ? menu->manager.Get() : nullptr) point = level_->GetSpawnPointWithTag("Portal");
    } else if (Player* player = MainPlayer()) {
        entity = player->entity.Get();
    }
    if (point) {
        position = PositionOf(point);
    } else if (entity) {
        engine::Object* center = entity->CenterPoint();
        // Half a unit above the entity's centre, or above its own origin when it has no centre: a
        // centre at height 1 puts the portal at 1.5.
        position = (center ? center : entity->GetObject())->GetTransform().Position() + engine::Vector3{0, 0.5f, 0};
    } else {
        // Nowhere to stand: the player's own spawn point.
        GameWorld* world = game ? game->currentWorld.Get() : nullptr;
        if (!world && game) world = game->menuLevel.Get();
        // With no world, level manager or spawn point, the position stays at the origin and the
        // portal is still generated.
        LevelManager* manager = world ? world->manager.Get() : nullptr;
        if (const SpawnPoint* spawn = manager ? manager->GetPlayerSpawnPoint() : nullptr) position = PositionOf(spawn);
        engine::Log::Warning("RunManager: no place for the portal; it stands at the player spawn point");
    }
    Portal* portal = portals->GeneratePortal(position, level, prefab);
    if (!portal) return nullptr;
    // The default for portals made here; SpawnAndGetThroughRetreatPortal sets 2 afterwards.
    portal->transitionDuration = 3;
    // The rules hear of the portal in this call, before the one-argument overload sets its source.
    SetCurrentPortal(portal, false);
    return portal;
}

void RunManager::DisplayPortal() {
    if (Portal* portal = currentPortal.Get()) Toggle(portal);
}

void RunManager::HidePortal() {
    Portal* portal = currentPortal.Get();
    // A portal still hidden after SpawnGatePortal has nothing to play. Otherwise only the
    // animation is triggered, and the portal stays the current one.
    if (!portal || !portal->GetObject()->ActiveInHierarchy()) return;
    if (Entity* entity = portal->GetEntity())
        if (engine::Animator* animator = entity->animator()) animator->SetTrigger("Despawn");
}

void RunManager::SetCurrentPortal(Portal* portal, bool fromGenerator) {
    currentPortal = portal;
    if (!portal) return;
    portal->onSelected.Add(this, &RunManager::OnPortalSelected);
    // The rules are told of the spawn only when the run's phase has a world.
    if (RunWorld(run.get()))
        if (GeneratorRules* rules = CurrentRules()) rules->OnPortalSpawn(portal, fromGenerator);
}

void RunManager::DespawnCurrentPortal() {
    Portal* portal = currentPortal.Get();
    if (!portal) return;
    // Removed before the fade, so a selection during it no longer reaches the rules through this
    // manager.
    portal->onSelected.Remove(this, &RunManager::OnPortalSelected);
    portal->FadeOutAndRemove(0.5f, true);
    // Cleared before the rules are told, so a portal they ask for in OnPortalDespawn is a new one
    // and not the one fading out.
    currentPortal = nullptr;
    if (GeneratorRules* rules = CurrentRules()) rules->OnPortalDespawn(portal);
}

void RunManager::OnPortalSelected(Portal* portal) {
    // Unsubscribed at the first selection, so selecting the portal again does not reach the rules
    // twice.
    if (Portal* current = currentPortal.Get()) current->onSelected.Remove(this, &RunManager::OnPortalSelected);
    if (GeneratorRules* rules = CurrentRules()) rules->OnPortalSelected(portal);
}

// The passage goes through LoadWorld, OnPortalLevelLoaded, OnGotThroughPortal and
// SendGotThroughPortalEvent, which finally runs `callback`. A new call replaces the stored
// callback, even when the portal is null.
void RunManager::GoThroughPortal(Portal* portal, std::function<void()> callback) {
    portalCallback = std::move(callback);
    if (!portal) return;
    LoadWorld(portal->destination.Get(), [this](GameWorld* level) { OnPortalLevelLoaded(level); });
}

void RunManager::SpawnAndGetThroughRetreatPortal() {
    GameManager* game = Game();
    if (!game) return;
    // Read before SetCurrentWorld below replaces it. The menu world must be current before the
    // portal is spawned, since SpawnPortalForLevel takes the source from there: the portal has the
    // menu as source and the world being left as destination.
    GameWorld* left = game->currentWorld.Get();
    GameWorld* menu = game->menuLevel.Get();
    if (menu) menu->Show();
    game->SetCurrentWorld(menu, false);
    Portal* portal = SpawnPortalForLevel(left);
    if (!portal) return;
    portal->transitionDuration = 2;
    if (PortalsManager* portals = PortalsManager::Instance()) portals->GetThroughPortal(portal, portal->transition, true);
}


void RunManager::OnPortalLevelLoaded(GameWorld*) {
    // The game can end while the destination loads; the passage is then dropped.
    if (GameManager::StateIs(GameState::GameOver)) return;
    Portal* portal = currentPortal.Get();
    PortalsManager* portals = PortalsManager::Instance();
    if (!portal || !portals) return;
    // Subscribed before the passage starts, so its end is heard even if it comes within the call.
    portal->onGotThrough.Add(this, &RunManager::OnGotThroughPortal);
    portals->GetThroughPortal(portal, portal->transition, false);
}

void RunManager::OnGotThroughPortal(Portal* portal) {
    if (!portal) return;
    portal->onGotThrough.Remove(this, &RunManager::OnGotThroughPortal);
    GameManager* game = Game();
    GameParameters* parameters = GameParameters::HasInstance() ? GameParameters::Instance() : nullptr;
    GameWorld* source = portal->source.Get();
    GameWorld* destination = portal->destination.Get();
    const bool temple = parameters && parameters->menuEnvironment == GameParameters::MenuEnvironment::Temple;
    const GameWorld* hub = parameters ? parameters->zurazLevel.Get() : nullptr;
    // A one-way portal unloads the world behind it, except the hub: outside the Temple setting, a
    // source sharing the hub's environmentName stays loaded. With Temple, or with no hub level
    // known, the source is unloaded whatever its environment.
    if (portal->isOneWay && source && game && (temple || !hub || source->environmentName != hub->environmentName)) {
        const bool sameLevel = destination && source->levelName() == destination->levelName();
        game->UnloadLevel(source, true, sameLevel);
    }
    // The delayed call below keeps a Ref and not the bare pointer, since the world may be gone by
    // the time it runs.
    engine::Ref<GameWorld> arrived(destination);
    if (portal->transition == Portal::Transition::Fading)
        InvokeKey("SendGotThroughPortalEvent", [this, arrived] { SendGotThroughPortalEvent(arrived); }, 2);
    else
        SendGotThroughPortalEvent(arrived);
    // The callback run just above may already have made another portal current; that one must
    // stay.
    if (currentPortal.Get() == portal) currentPortal = nullptr;
}

void RunManager::OnGotThroughPortalBeforeGameStart() {
    GameManager* game = Game();
    GameParameters* parameters = GameParameters::HasInstance() ? GameParameters::Instance() : nullptr;
    GameWorld* world = run ? run->GetCurrentWorld() : nullptr;
    if (game && world && parameters && parameters->menuEnvironment == GameParameters::MenuEnvironment::Temple) game->SetMenuLevel(world);
    if (PlayerManager* roster = PlayerManager::HasInstance() ? PlayerManager::Instance() : nullptr) roster->SpawnAllPlayersInWorld(world);
    // The state is Cutscene before the launch, which places the players in the run's world once
    // more and starts the game.
    if (game) game->SetState(GameState::Cutscene);
    LaunchGameWithGenerator();
}

void RunManager::SendGotThroughPortalEvent(engine::Ref<GameWorld> destination) {
    // The destination becomes the current world first, so the rules and the callback already find
    // the player's new world there.
    if (GameManager* game = Game()) game->SetCurrentWorld(destination.Get(), false);
    // The rules' hold on the player's health ends with the travel.
    if (GeneratorRules* rules = CurrentRules()) rules->OnGotThroughPortal(destination.Get());
    // Called through a copy: the callback may start another passage, and GoThroughPortal would
    // then replace portalCallback while it is running.
    std::function<void()> callback = portalCallback;
    if (callback) callback();
}

}  // namespace morvex
