#pragma once
// EntityController: the driver placed on entities: a BotController that plans
// only while the game is in Play (waitForPlayMode). A request to leave Play
// clears the plan at once (not while the game is paused); a request to enter
// Play resumes it 0.001 s later through the delayed call "ResumePlan", which
// checks the committed state, so a request still vetoed then resumes nothing
// and its next retry schedules another resume.

#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "game/ai/BotController.h"
#include "game/base/GameState.h"

namespace morvex {

class GameManager;

class EntityController : public BotController {
public:
    bool waitForPlayMode = true;

    // A game manager exists and (waitForPlayMode is off or its state is Play).
    bool InPlayMode() const;
    void ResumePlan() override;
    // The game manager's try-change listener, with the requested state.
    void OnGameStateChanged(GameState state);

    static void Describe(engine::TypeBuilder<EntityController>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<GameManager> listenedManager_;
};

}  // namespace morvex
