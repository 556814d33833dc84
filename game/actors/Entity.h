#pragma once
// Entity: the actor component of everything that fights in a run (player
// character, monsters, bosses, drops, bullets, blocks). For now it holds the
// start and end of one life, which the pool drives through RecyclableEntity:
//
//   the pool hands the object out -> Init(), Reset(), Spawn()
//   the entity ends its life      -> ApplyDespawn(): the object is deactivated,
//                                    then onDespawnEvent
//   an animation clip event       -> AnimationEvent(name) -> onAnimationEvent
//
// Init() acts once per component; Reset() and Spawn() every life.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Type.h"
#include "game/base/ExtendedBehaviour.h"

namespace morvex {

class Entity : public ExtendedBehaviour {
public:
    // state ------------------------------------------------------------------
    std::string codeName = "Entity";
    bool initiated = false;
    bool isDespawning = false;
    float aliveTime = 0;

    // events -----------------------------------------------------------------
    engine::Event<Entity*> onReset;
    engine::Event<Entity*, std::string> onAnimationEvent;
    engine::Event<Entity*> onSpawnEvent;
    engine::Event<Entity*> onDespawnEvent;

    // lifecycle --------------------------------------------------------------
    // One-time set-up; later calls do nothing.
    virtual void Init();
    // Back to the start of a life; ends with onReset.
    void Reset();
    // Starts a life; ends with onSpawnEvent.
    void Spawn();
    // Deactivates the object when active, then raises onDespawnEvent.
    void ApplyDespawn();
    // Called by animation clips with the event's name; passed on to listeners.
    void AnimationEvent(std::string eventName);

    static void Describe(engine::TypeBuilder<Entity>& t);

protected:
    void OnWake() override;
};

}  // namespace morvex
