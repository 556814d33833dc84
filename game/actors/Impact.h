#pragma once
// Impact: the component that deals damages. It sits beside a 2D trigger on
// anything that hurts (attack areas, beams, bullets, bombs, explosions) and
// hands fresh copies of its damages to the entities it may affect: its
// sender's enemies (or those carrying one of enemiesTags), everyone touched
// with friendlyfire, or only `target` when it is not an area damage.
//
// For now it holds what its users set on it (sender, damages, the area and
// friendly-fire flags, the enemy tags); the contacts and the hand-outs come
// with the hit boxes.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "game/actors/Damage.h"

namespace morvex {

class Entity;

class Impact : public engine::Component {
public:
    engine::Ref<Entity> sender;  // never affected by its own impact
    engine::Ref<Entity> target;
    std::vector<std::string> enemiesTags;  // empty with a sender: the sender's own enemies
    std::vector<Damage> damages;           // only copies are ever handed out
    bool areaDamage = true;
    bool friendlyfire = false;

    Entity* GetSender() const { return sender.Get(); }

    static void Describe(engine::TypeBuilder<Impact>& t);
};

}  // namespace morvex
