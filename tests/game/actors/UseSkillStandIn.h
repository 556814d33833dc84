#pragma once
// Stands in for the planner's use-skill action until the planner has one:
// finds the entity's enabled skill by class and name, performs it unforced
// and follows its done and fail events (dropping both on either, or when the
// perform is refused); an interrupt drops both and stops a performing skill.

#include <string>

#include "engine/core/Ref.h"
#include "game/actors/Entity.h"
#include "game/actors/Skill.h"

namespace morvex::test {

struct UseSkillStandIn {
    engine::Ref<Skill> skill;
    int done = 0, failed = 0;

    ~UseSkillStandIn() { Unfollow(); }

    // False when the entity has no such skill or it may not start now.
    template <class T>
    bool Perform(Entity* entity, const std::string& skillName) {
        return Perform(entity->GetSkill<T>(skillName));
    }
    bool Perform(Skill* s) {
        if (!s || !s->IsEnabled() || !s->CanBePerformed()) return false;
        skill = s;
        s->onDoneEvent.Add(this, "UseSkill", [this](Skill*) {
            Unfollow();
            ++done;
        });
        s->onFailEvent.Add(this, "UseSkill", [this](Skill*) {
            Unfollow();
            ++failed;
        });
        if (s->Perform(false)) return true;
        Unfollow();
        return false;
    }
    void Interrupt() {
        Skill* s = skill.Get();
        Unfollow();
        if (s && s->isPerforming()) s->Stop();
    }
    void Unfollow() {
        if (Skill* s = skill.Get()) {
            s->onDoneEvent.Remove(this, "UseSkill");
            s->onFailEvent.Remove(this, "UseSkill");
        }
    }
};

}  // namespace morvex::test
