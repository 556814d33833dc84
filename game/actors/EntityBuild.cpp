/*
 * Copies a build's settings onto an entity and later takes back the part that can be undone. Both
 * directions pair the build's skills with the entity's through SameTypeOn, and gauges are paired
 * by gauge name. Removal is not the mirror of applying: it handles upgrades, sprite replacements
 * and running skills, while the copied gauge, body, skill and controller settings stay on the
 * entity.
 */
#include "game/actors/EntityBuild.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/actors/Body.h"
#include "game/actors/Entity.h"
#include "game/actors/EntityUpgrades.h"
#include "game/actors/GaugeManager.h"
#include "game/actors/Skill.h"
#include "game/player/Dudoz.h"
#include "game/progression/UpgradesList.h"
#include "game/presentation/SpriteFX.h"
#include "game/presentation/SpriteReplacement.h"

namespace morvex {

namespace {

// The first component of exactly the build skill's type on the entity's object.
Skill* SameTypeOn(Entity& entity, const Skill& like) {
    for (const auto& component : entity.GetObject()->Components()) {
        // typeid gives the runtime type only through a reference to a polymorphic object, hence
        // the named reference. An exact match keeps a derived skill from taking the settings of
        // its base type.
        engine::Component& candidate = *component;
        if (typeid(candidate) == typeid(like)) return dynamic_cast<Skill*>(&candidate);
    }
    return nullptr;
}

}  // namespace

void EntityBuild::Describe(engine::TypeBuilder<EntityBuild>& t) {
    t.Field("resetBuild", &EntityBuild::resetBuild);
    t.Field("extraReplacement", &EntityBuild::extraReplacement);
    t.Field("bodyReplacement", &EntityBuild::bodyReplacement);
    t.Field("body", &EntityBuild::body);
    t.Field("spriteFX", &EntityBuild::spriteFX);
    t.Field("animationController", &EntityBuild::animationController);
    t.Field("gauges", &EntityBuild::gauges);
    t.Field("skills", &EntityBuild::skills);
    // The key "upgrades" fills the id list; the pointer list named upgrades has no field here.
    t.Field("upgrades", &EntityBuild::upgradesIds);
}

void EntityBuild::ApplyToEntity(Entity* entity) {
    if (!entity) return;
    // This has to come before the skill loop, which switches the build's own skills on again; in
    // the other order they would end up disabled.
    if (resetBuild)
        for (Skill* skill : entity->GetObject()->GetComponents<Skill>()) skill->SetEnabled(false);
    for (const auto& ref : gauges)
        if (const GaugeManager* gauge = ref.Get())
            if (GaugeManager* own = entity->GetGauge(gauge->gaugeName)) own->CopyFrom(*gauge, true);
    for (const auto& ref : skills)
        if (Skill* from = ref.Get())
            if (Skill* own = SameTypeOn(*entity, *from)) {
                // The enabled state is carried over on its own, so a skill that is disabled in the
                // build is switched off on the entity even without resetBuild.
                own->SetEnabled(from->IsEnabled());
                own->CopyFrom(*from);
            }
    if (const Body* from = body.Get())
        if (Body* own = entity->body()) own->CopyFrom(*from);
    // A build without a controller leaves the entity's current one in place.
    if (animationController)
        if (engine::Animator* animator = entity->animator()) animator->SetController(animationController.value);
}

void EntityBuild::RemoveFromEntity(Entity* entity) {
    if (!entity) return;
    if (auto* own = entity->GetComponent<EntityUpgrades>()) {
        own->Clear();
        for (GroupUpgrade* upgrade : upgrades) own->Remove(upgrade);
        for (int id : upgradesIds) {
            GroupUpgrade* item = UpgradesList::GetUpgrade(id);
            if (!item) {
                // An id missing from the list costs only its own removal; the loop goes on with
                // the next one.
                engine::Log::Warning("EntityBuild " + GetObject()->name + ": no item " + std::to_string(id) + " to remove");
                continue;
            }
            // An item that is also in the pointer list was removed above, and a second Remove
            // would fire onUpdate again.
            if (std::find(upgrades.begin(), upgrades.end(), item) == upgrades.end()) own->Remove(item);
        }
    }
    if (Dudoz* character = entity->GetComponent<Dudoz>()) character->SetReplacements(nullptr, nullptr);
    for (const auto& ref : skills)
        if (Skill* from = ref.Get())
            if (Skill* own = SameTypeOn(*entity, *from)) own->Stop();
}

}  // namespace morvex
