#pragma once
// RunManager: the run being played. So far what the waves and the game
// conditions read of it: the run's global wave, its phase-local wave, the
// length in waves of its current phase (the endless loop of a phase's last
// wave needs it), its phases, the run's total waves and its statistics, and
// the wave increase; and what the players read of it: the hurt and assist
// switches and the upgrades it clears or applies. No run: `run` is empty. The wave rules host their
// wave-start and wave-end routines on the manager, so they outlive the
// rules' object.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "game/base/Singleton.h"
#include "game/core/ProfileData.h"
#include "game/runs/RunPhases.h"

namespace morvex {

class GameWorld;
class GeneratorRules;
class GroupUpgrade;
class Portal;
class RecyclableEntity;

struct GameRun {
    // Whether the player's build, or all of its upgrades, are cleared in this run.
    enum class UpgradesState { Normal = 0, ClearBuild = 1, ClearAll = 2 };

    int id = 0;                 // authored; the key of the run's statistics in the profile
    RunPhases phases;
    int currentWave = 1;        // counted over all phases, from 1
    int localWave = 1;          // the wave rules' own count
    int currentPhaseWaves = 0;  // length of the current phase in waves
    int totalWaves = 0;         // over all phases (the phases' sum once loaded)
    bool allowHurtInCutscenes = false;
    bool allowAssistMode = false;
    UpgradesState upgradesState = UpgradesState::Normal;
    std::vector<std::shared_ptr<GroupUpgrade>> upgradesToApply;  // on the players for this run

    // what the player controls read ------------------------------------------
    bool allowSpellsInFly = false;  // spells may be launched in an Air world
    engine::Ref<GameWorld> _currentWorld;
    GameWorld* GetCurrentWorld() const { return _currentWorld.Get(); }

    // The run's statistics in the main player's profile (made on first use);
    // none without a main player or profile record.
    std::shared_ptr<ProfileData::RunStats> GetStats() const;

    void Loaded() { totalWaves = phases.totalWaves; }
    void Saving() const {}
    static void Describe(engine::RecordBuilder<GameRun>& r) {
        r.Field("id", &GameRun::id);
        r.Field("phases", &GameRun::phases);
        r.Field("allowSpellsInFly", &GameRun::allowSpellsInFly);
        r.Convert(&GameRun::Loaded, &GameRun::Saving);
    }
};

class RunManager : public Singleton<RunManager> {
public:
    std::shared_ptr<GameRun> run;

    // (current wave, total waves): the run moved to another wave.
    engine::Event<int, int> onWaveIncrease;

    // The run being played, or none (never creates a manager).
    static GameRun* CurrentRun() { return HasInstance() && Instance() ? Instance()->run.get() : nullptr; }

    // portals (RunManagerPortals.cpp) ------------------------------------------
    // The run's portal: the one leading into a run's world (from the hub's
    // "Portal" point, else above the player), the loading of its destination,
    // the passage and the end of the travel.
    engine::Ref<RecyclableEntity> gatePortalPrefab;  // in the hub
    engine::Ref<RecyclableEntity> basePortalPrefab;  // elsewhere
    std::function<void()> portalCallback;            // the player got through the current portal
    engine::Ref<GameWorld> worldToLoad;
    engine::Ref<Portal> currentPortal;
    std::function<void(GameWorld*)> levelLoadingCallback;

    // No destination: the current run's current world. The portal stays hidden
    // until DisplayPortal; no destination, or a run with an intro video: no preview.
    void SpawnGatePortal(GameWorld* destination = nullptr);
    Portal* SpawnPortalForLevel(GameWorld* level);
    Portal* SpawnPortalForLevel(GameWorld* level, RecyclableEntity* prefab);
    void DisplayPortal();
    void HidePortal();
    void SetCurrentPortal(Portal* portal, bool fromGenerator);
    void DespawnCurrentPortal();
    void GoThroughPortal(Portal* portal, std::function<void()> callback);
    void SpawnAndGetThroughRetreatPortal();
    void LoadWorld(GameWorld* world, std::function<void(GameWorld*)> callback);
    void OnWorldLoaded(GameWorld* world);
    void OnPortalLevelLoaded(GameWorld* level);
    void OnGotThroughPortal(Portal* portal);
    void OnPortalSelected(Portal* portal);
    // The rules of the run's phase at its current wave; none without a run.
    GeneratorRules* CurrentRules() const;

    static void DescribePortals(engine::TypeBuilder<RunManager>& t);

    static void Describe(engine::TypeBuilder<RunManager>& t) { DescribePortals(t); }

private:
    void SendGotThroughPortalEvent(engine::Ref<GameWorld> destination);
};

}  // namespace morvex
