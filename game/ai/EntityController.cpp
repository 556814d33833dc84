/*
 * Puts a gate in front of the bot driver's planning: enabling and resuming both ask InPlayMode
 * first. While enabled it also listens to the game manager's state requests, stopping the plan or
 * scheduling a resume. The manager is looked up without being created, and without one the gate
 * stays closed.
 */
#include "game/ai/EntityController.h"

#include "engine/core/Fields.h"
#include "game/core/GameManager.h"

namespace morvex {

namespace {
GameManager* ExistingManager() { return GameManager::HasInstance() ? GameManager::Instance() : nullptr; }
}  // namespace

void EntityController::Describe(engine::TypeBuilder<EntityController>& t) {
    t.Base<BotController>();
    t.Field("waitForPlayMode", &EntityController::waitForPlayMode);
}

void EntityController::OnEnable() {
    BotController::OnEnable();
    // The base call has just set the flag from immediatPlanning, so it can only be withdrawn after
    // that call.
    if (!InPlayMode()) calculatePlan = false;
    if (GameManager* gm = ExistingManager()) {
        gm->onTryStateChange.Add(this, &EntityController::OnGameStateChanged);
        listenedManager_ = gm;
    }
}

void EntityController::OnDisable() {
    BotController::OnDisable();
    // Uses the manager the listener was added to, since the current instance may by now be absent
    // or another one.
    if (GameManager* gm = listenedManager_.Get()) gm->onTryStateChange.Remove(this, &EntityController::OnGameStateChanged);
    listenedManager_.Reset(nullptr);
}

bool EntityController::InPlayMode() const {
    GameManager* gm = ExistingManager();
    return gm && (!waitForPlayMode || gm->state() == GameState::Play);
}

void EntityController::ResumePlan() {
    if (InPlayMode()) BotController::ResumePlan();
}

void EntityController::OnGameStateChanged(GameState state) {
    GameManager* gm = ExistingManager();
    if (!waitForPlayMode || (gm && gm->isPaused)) return;
    if (state == GameState::Play) {
        engine::Component::Invoke("ResumePlan", 0.001f);
        return;
    }
    // A resume may be pending by name from this method or by method pointer from FailGoal; this
    // line and StopPlan cancel both forms.
    engine::Component::CancelInvoke("ResumePlan");
    StopPlan();
}

}  // namespace morvex
