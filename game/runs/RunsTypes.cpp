/*
 * Registers the component types of the run system with the engine, each under a fixed string that
 * content uses to name it.
 */
#include "game/runs/RunsTypes.h"

#include "engine/core/Fields.h"
#include "game/runs/GameDirector.h"
#include "game/runs/GameWorld.h"
#include "game/runs/GeneratorRules.h"
#include "game/runs/LevelManager.h"
#include "game/runs/Portal.h"
#include "game/runs/PortalShader.h"
#include "game/runs/PortalsManager.h"
#include "game/runs/LevelRun.h"
#include "game/runs/RunRegistries.h"
#include "game/runs/RunTrial.h"
#include "game/runs/RunManager.h"
#include "game/runs/ScoreManager.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"
#include "game/runs/SpawnPoint.h"

namespace morvex {

// The strings are tied to authored content, not to the C++ names: renaming a class must leave its
// string alone. A new component type of this group needs its own line here before content can name
// it.
void RegisterRunsTypes() {
    engine::RegisterType<GameWorld>("GameWorld");
    engine::RegisterType<LevelManager>("LevelManager");
    engine::RegisterType<PortalsManager>("PortalsManager");
    engine::RegisterType<Portal>("Portal");
    // This type registers itself through its own function, so its content name is not among the
    // strings here.
    PortalShader::Register();
    engine::RegisterType<GameDirector>("GameDirector");
    engine::RegisterType<SpawnGenerator>("SpawnGenerator");
    engine::RegisterType<SpawnManager>("SpawnManager");
    engine::RegisterType<SpawnPoint>("SpawnPoint");
    engine::RegisterType<ScoreManager>("ScoreManager");
    engine::RegisterType<GeneratorRules>("GeneratorRules");
    engine::RegisterType<RunManager>("RunManager");
    engine::RegisterType<LevelRun>("LevelRun");
    engine::RegisterType<RunTrial>("RunTrial");
    engine::RegisterType<RunsList>("RunsList");
    engine::RegisterType<RulesList>("RulesList");
    engine::RegisterType<WorldsList>("WorldsList");
    engine::RegisterType<TrialsList>("TrialsList");
}

}  // namespace morvex
