#pragma once
// EntityBuild: a build template (a character's start build, an outfit) that
// an entity can take and give back: gauge settings by gauge name, the body's
// settings, an animator controller, and the upgrades it gave.
//
// Applying copies from the build's components; the build's own objects are
// not changed. Removing clears the entity's upgrades, then removes the
// build's, and gives the player character back its own sprites.

#include <memory>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"

namespace morvex {

class Body;
class Entity;
class GaugeManager;
class GroupUpgrade;
class Skill;
class SpriteFX;
class SpriteReplacement;

class EntityBuild : public engine::Component {
public:
    // authored ------------------------------------------------------------------
    bool resetBuild = false;  // applying first disables every skill of the entity
    engine::Ref<SpriteReplacement> extraReplacement, bodyReplacement;  // read by the outfit code, not here
    engine::Ref<Body> body;  // the entity's body takes its settings
    engine::Ref<SpriteFX> spriteFX;
    engine::Asset<engine::AnimatorController> animationController;  // the entity's animator takes it
    std::vector<engine::Ref<GaugeManager>> gauges;  // the entity's gauges of the same names take their settings
    std::vector<engine::Ref<Skill>> skills;  // the entity's skills of the same types take their settings
    std::vector<GroupUpgrade*> upgrades;  // removed from the entity with the build
    std::vector<int> upgradesIds;  // authored as "upgrades": items found by id when the build is removed

    // Skills off with resetBuild; gauges by name, skills by exact type, then
    // the body, then the controller; missing parts of either side are skipped.
    void ApplyToEntity(Entity* entity);
    // With upgrades on the entity: Clear, then Remove each of `upgrades` and of
    // the items `upgradesIds` names (each fires onUpdate; an unknown id is
    // logged). Then the player character's sprite replacements are cleared and
    // the entity's skills of the build's types stop.
    void RemoveFromEntity(Entity* entity);

    static void Describe(engine::TypeBuilder<EntityBuild>& t);
};

}  // namespace morvex
