#pragma once
// EntityPlanner: the planner component of an entity, on its object. So far
// its lists of actions, moves, goals, forced reflexes and temporaries, held
// as shared lists so that a planner importing another's uses the very same
// lists (a variant takes its template's planner this way). Skills keep a
// reference to it so that planner actions can report a skill's end.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"

namespace morvex {

class EntityPlanner : public engine::Component {
public:
    using List = std::vector<engine::Ref<engine::Component>>;

    std::shared_ptr<List> actions = std::make_shared<List>();
    std::shared_ptr<List> moves = std::make_shared<List>();
    std::shared_ptr<List> goals = std::make_shared<List>();
    std::shared_ptr<List> forcedReflexes = std::make_shared<List>();
    std::shared_ptr<List> temporaries = std::make_shared<List>();

    // Takes the other planner's lists themselves, not copies.
    void ImportActionsAndGoalsFrom(EntityPlanner& other);

    static void Describe(engine::TypeBuilder<EntityPlanner>&) {}
};

}  // namespace morvex
