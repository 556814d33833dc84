#include "game/ai/EntityPlanner.h"

namespace morvex {

void EntityPlanner::ImportActionsAndGoalsFrom(EntityPlanner& other) {
    actions = other.actions;
    moves = other.moves;
    goals = other.goals;
    forcedReflexes = other.forcedReflexes;
    temporaries = other.temporaries;
}

}  // namespace morvex
