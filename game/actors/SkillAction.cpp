/*
 * Binds an action to its skill's entity, spawns the skill's templates and follows what it spawned
 * until the action ends. Construct stores the skill and subscribes to the entity; SpawnPrefab
 * subscribes to each pooled object it puts out. StopListening undoes both kinds of subscription,
 * and both End and the destructor go through it. End then reports to the skill, by one route only.
 */
#include "game/actors/SkillAction.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "game/actors/Entity.h"
#include "game/actors/Impact.h"
#include "game/actors/Skill.h"
#include "game/base/Recycler.h"
#include "game/core/RecyclableEntity.h"
#include "game/runs/SpawnManager.h"

namespace morvex {

SkillAction::~SkillAction() { StopListening(); }

void SkillAction::Construct(Skill* s, engine::Vector3 position) {
    skill = s;
    targetPosition = position;
    // Without a skill or entity the action keeps its position but hears no animation events.
    Entity* e = s ? s->entity.Get() : nullptr;
    if (!e) return;
    listenedEntity_ = e;
    e->onAnimationEvent.Add(this, &SkillAction::OnAnimationEvent);
}

void SkillAction::OnAnimationEvent(Entity*, std::string eventName) {
    if (eventName != "UseResourcesEvent") return;
    if (Skill* s = skill.Get()) s->UseAllResourcesAndItems();
}

engine::Object* SkillAction::SpawnPrefab(int index, engine::Vector3 position) {
    Skill* s = skill.Get();
    engine::Object* prefab = s ? s->GetPrefab(index) : nullptr;
    if (!prefab) return nullptr;
    engine::Object* spawned = nullptr;
    Recyclable* pooled = prefab->GetComponent<Recyclable>();
    // The entity case is tested first because a RecyclableEntity is also a Recyclable and would
    // otherwise match the plain pool branch.
    if (auto* pooledEntity = dynamic_cast<RecyclableEntity*>(pooled)) {
        SpawnManager* registry = SpawnManager::Instance();
        Entity* e = registry ? registry->SpawnEntity(pooledEntity, position, nullptr, true) : nullptr;
        spawned = e ? e->GetObject() : nullptr;
    } else if (pooled) {
        // A rotation of four zeros is no rotation at all: the identity stands for it.
        spawned = Recycler::Spawn(pooled, position, engine::Quaternion(1, 0, 0, 0));
    } else {
        spawned = Recycler::Spawn(prefab, position, engine::Quaternion(1, 0, 0, 0));
    }
    if (!spawned) return nullptr;
    InitSpawnedObject(spawned);
    if (Recyclable* r = spawned->GetComponent<Recyclable>()) {
        // A pooled object can come back from the pool while its handler is still attached, so
        // removing before adding leaves one subscription, and the search below keeps one entry in
        // followed_.
        r->onDespawnedEvent.Remove(this, &SkillAction::OnObjectDespawned);
        r->onDespawnedEvent.Add(this, &SkillAction::OnObjectDespawned);
        if (std::find(followed_.begin(), followed_.end(), engine::Ref<Recyclable>(r)) == followed_.end()) followed_.emplace_back(r);
    }
    return spawned;
}

void SkillAction::InitSpawnedObjectImpact(engine::Object* object) {
    Impact* impact = object ? object->GetComponent<Impact>() : nullptr;
    if (!impact) return;
    Skill* s = skill.Get();
    impact->sender = s ? s->entity.Get() : nullptr;
    impact->target = nullptr;
}

void SkillAction::OnObjectDespawned(Recyclable* recyclable) {
    if (!recyclable) return;
    recyclable->onDespawnedEvent.Remove(this, &SkillAction::OnObjectDespawned);
    std::erase_if(followed_, [recyclable](const engine::Ref<Recyclable>& r) { return r.Get() == recyclable; });
}

void SkillAction::StopListening() {
    // The entity subscribed to is remembered apart from the skill, so the handler comes off the
    // right one even if the skill is gone or its entity has changed.
    if (Entity* e = listenedEntity_.Get()) e->onAnimationEvent.Remove(this, &SkillAction::OnAnimationEvent);
    listenedEntity_ = nullptr;
    // Our despawn handlers carry no life check: none may outlast the action.
    for (const engine::Ref<Recyclable>& r : followed_)
        if (Recyclable* live = r.Get()) live->onDespawnedEvent.Remove(this, &SkillAction::OnObjectDespawned);
    followed_.clear();
}

void SkillAction::End(bool sendEndAction) {
    // The skill's list may hold the last owner: stay alive to the end of the call.
    std::shared_ptr<SkillAction> self = weak_from_this().lock();
    // Unsubscribing comes before the notification, since the receiver may drop the action from its
    // list.
    StopListening();
    if (sendEndAction && onEnd.HasListeners())
        onEnd.Invoke(this);
    else if (Skill* s = skill.Get())
        s->OnSkillActionEnds(this);
}

}  // namespace morvex
