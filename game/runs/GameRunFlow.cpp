// The least of a run's flow that the run manager needs while the run mode
// has not grown its own: the game starts in the current phase's world, and
// the other steps do nothing.

#include "game/runs/RunManager.h"

#include "game/runs/RunPhases.h"

namespace morvex {

void GameRun::ContinueFromRetryPoint() {}

void GameRun::OnPreGameStart() {
    if (RunManager* runs = RunManager::Instance()) runs->StartGameWithWorld(GetCurrentWorld());
}

void GameRun::OnGameStart() {}
void GameRun::OnWavePreStart(bool) {}
void GameRun::OnWaveStart() {}
void GameRun::OnWaveEnd() {}
void GameRun::OnGameOver(int) {}
void GameRun::OnGameSuccess(int) {}
void GameRun::Interrupt() {}
void GameRun::OnNextEntityWillSpawn(SpawnGenerator*, EntitySpawn*) {}

const RunPhases::Phase* GameRun::GetCurrentPhase() const {
    const RunPhases::Phase* last = nullptr;
    for (int i = 0; i < phases.Count(); ++i) {
        last = phases.GetPhase(i);
        if (last->firstWave <= currentWave && currentWave <= last->lastWave) return last;
    }
    return last;
}

GameWorld* GameRun::GetCurrentWorld() const {
    const RunPhases::Phase* phase = GetCurrentPhase();
    return phase ? phase->world() : nullptr;
}

GeneratorRules* GameRun::GetCurrentRules() const {
    const RunPhases::Phase* phase = GetCurrentPhase();
    return phase ? phase->rules() : nullptr;
}

}  // namespace morvex
