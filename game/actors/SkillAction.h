#pragma once
// SkillAction: one running piece of work of a skill (a fire ball thrown, one
// bullet of a burst, a light beam). A skill makes its actions with
// Skill::GenerateActionSkill, keeps them in skillActions (which owns them)
// and ends them all when it ends.
//
// An action lives from GenerateActionSkill to its End: it listens to the
// skill entity's animation events from Construct to End, and to the despawn
// of each object it spawned until that object despawns or the action ends.
// After End it is out of the skill's list and holds no subscription. Objects
// it spawns belong to the pool, not to the action. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace morvex {

class Entity;
class Recyclable;
class Skill;

class SkillAction : public std::enable_shared_from_this<SkillAction> {
public:
    engine::Ref<Skill> skill;
    bool isControlledByTouch = false;  // copied from the skill when generated
    engine::Event<SkillAction*> onEnd;  // the generating skill listens
    engine::Vector3 targetPosition{0, 0, 0};

    SkillAction() = default;
    SkillAction(Skill* skill, engine::Vector3 position) { Construct(skill, position); }
    SkillAction(const SkillAction&) = delete;
    SkillAction& operator=(const SkillAction&) = delete;
    virtual ~SkillAction();

    // Sets the skill and position and listens to the entity's animation events.
    void Construct(Skill* skill, engine::Vector3 position);

    // The base ends at once with notification; spells do their work here.
    virtual void Start() { End(true); }
    virtual void Stop() { End(true); }
    void Interrupt() { End(false); }
    // "UseResourcesEvent" makes the skill pay its reservations.
    virtual void OnAnimationEvent(Entity* source, std::string eventName);
    // Spawns the skill's template number `index`: a pooled entity through the
    // spawn registry, anything else from the pool. Null when nothing spawned.
    virtual engine::Object* SpawnPrefab(int index, engine::Vector3 position);
    virtual void InitSpawnedObject(engine::Object* object) { InitSpawnedObjectImpact(object); }
    // The object's Impact, when it has one, takes the skill's entity as sender.
    virtual void InitSpawnedObjectImpact(engine::Object* object);
    // A spawned object went back to the pool: stop following it.
    virtual void OnObjectDespawned(Recyclable* recyclable);
    // Stops listening, then tells the skill: through onEnd when asked and
    // heard, else directly. Either way the skill drops the action.
    virtual void End(bool sendEndAction);

private:
    void StopListening();

    engine::Ref<Entity> listenedEntity_;
    std::vector<engine::Ref<Recyclable>> followed_;  // spawned objects whose despawn we hear
};

}  // namespace morvex
