#pragma once
// Skill: the base component of every action an entity takes (the player's
// powers, each monster and boss attack), beside the Entity on its object. The
// base settles one life cycle for all of them; subclasses start the work and
// react, the base never moves or animates the entity.
//
// One performance, Perform(force):
//   a running performance is stopped (done event) and its actions ended ->
//   CanBePerformed (unless forced) -> the "Interrupt" call armed for
//   maxDuration / assist time scale (never for Passive) -> resources reserved
//   -> performing, not interruptible, listening to the entity's animation
//   events -> StartProcessWithEvent now or after `delay` -> the drain routine
//   when a resource is paid over time.
// While performing, the entity's animation events "EndEvent" (end),
// "UseResourcesEvent" (pay, once) and "InterruptibleEvent" steer it.
// End(sendDoneEvent): drops every routine and delayed call of the component,
// stamps lastPerformTime (the cooldown runs from the last end, performing or
// not), ends the actions, returns what was reserved and not spent, stops
// listening to the animation events, and raises the done event only when a
// performance was running.
//
// While enabled the skill listens to the entity's reset, despawn, death and
// hurt events (added on enable, removed on disable, so a pooled entity holds
// each once). Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/actors/GaugeManager.h"
#include "game/base/ExtendedBehaviour.h"

namespace engine {
class Object;
}

namespace morvex {

class Entity;
class EntityPlanner;
class SkillAction;

// One cost of a skill in one named gauge of its entity.
struct SkillResource {
    std::string name;
    std::string gaugeName;  // matched against the gauge's gaugeName
    float cost = 0;         // paid once, or per second when overTime
    engine::Ref<GaugeManager> gauge;  // bound by InitResources
    bool overBounds = false;  // starts while the gauge is not empty, reserving what is left
    bool overTime = true;     // drained per second while performing, without reservation
    bool active = true;       // an inactive resource is ignored by checks and payments
    std::shared_ptr<GaugeManager::Reservation> reservation;  // owned by the gauge

    SkillResource() = default;
    SkillResource(std::string gaugeName, float cost) : gaugeName(std::move(gaugeName)), cost(cost) {}
    // The settings of another resource, neither its gauge nor its reservation.
    static SkillResource CopyOf(const SkillResource& other);

    static void Describe(engine::RecordBuilder<SkillResource>& r);
};

class Skill : public ExtendedBehaviour {
public:
    // The input or slot of the player's controls that performs the skill.
    enum class Type : int32_t { Unactive = 0, Primary = 1, Secondary = 2, Special = 3, Action = 4, Passive = 5 };

    // authored -----------------------------------------------------------------
    std::string skillName;  // each subclass sets its own
    Type type = Type::Unactive;
    float delay = 0;        // seconds between Perform and the start of the process
    float duration = 0;     // read by subclasses
    float maxDuration = 3;  // 0 or less: no limit
    float coolDown = 2;
    bool mustBeAlive = true;
    bool primaryMustBeActive = false;
    bool endWhenHurt = true;
    bool canPerformWhenStun = false;
    bool isReady = false;
    std::vector<SkillResource> resources;
    std::vector<engine::Ref<engine::Object>> prefabs;  // templates the actions spawn, by index
    float powerFactor = 1;
    int maxSimultaneousSkillActions = 1;  // 0: no limit

    // live -----------------------------------------------------------------------
    float lastPerformTime = 0;  // game clock of the last end
    engine::Ref<Entity> entity;
    engine::Ref<EntityPlanner> planner;
    int touchesDownCount = 0;
    engine::Ref<engine::Object> target;
    bool interruptible = true;
    std::vector<std::shared_ptr<SkillAction>> skillActions;
    engine::Vector3 targetPosition{0, 0, 0};
    bool isControlledByTouch = false;
    bool subscribedToCharacterEvents = false;

    // events -----------------------------------------------------------------------
    engine::Event<Skill*> onStartEvent;
    engine::Event<Skill*> onDoneEvent;
    engine::Event<Skill*> onFailEvent;

    bool isPerforming() const { return isPerforming_; }

    // queries ------------------------------------------------------------------------
    // May the skill start now. Stun, death and the resources are all asked
    // before any decides, so the gauges' refusal events fire either way.
    virtual bool CanBePerformed();
    bool HasAllResources();
    // False only for an active resource of a cost above 0 that cannot be reserved.
    virtual bool ResourceCheck(SkillResource& resource);
    bool CanReserve(SkillResource* resource);
    bool HasOverTimeResources() const;
    bool HasAllResourcesOverTime();
    // Mean fill (gauge amount / cost, clamped) of the resources; a resource
    // of cost 0 counts as full, and so does a skill without resources.
    float ResourcesFillPercent();
    // Negative once the cooldown is over.
    float RemainingCooldown() const;
    float CoolDownPercent() const;
    engine::Object* GetPrefab(int index) const;
    // World position of the entity's centre point.
    virtual engine::Vector3 GetEventPosition();
    virtual float Progress() { return 1; }

    // commands -------------------------------------------------------------------------
    // False when refused (never when forced).
    virtual bool Perform(bool force);
    virtual void Stop() { End(true); }
    virtual void End(bool sendDoneEvent);
    // Ends a running performance with its done event; a Passive skill performs again.
    virtual void Reset();
    virtual void OnReset(Entity* source);
    // Binds each unbound resource to the entity's first gauge of its name.
    virtual void InitResources();
    // The start of the work: the base pays the reservations at once.
    virtual void StartProcess();
    void StartProcessWithEvent();
    virtual void ReceiveEvent(Skill* source);
    virtual void UseAllResourcesAndItems();
    virtual void UseAllReservedResources();
    virtual void ClearReservedResources();
    void ReserveAllResources();
    // Once per exhaustion of a drained resource; the base stops.
    virtual void OnNoMoreResourcesOverTime();
    virtual void OnEntityIsHurt(Entity* source, float damages);
    // The entity's death and despawn.
    virtual void OnEntityDies(Entity* source);
    virtual void OnAnimationEvent(Entity* source, std::string eventName);
    // The maxDuration limit: logs and stops a performance still running.
    void Interrupt();
    virtual void SendDoneEvent();
    virtual void SendFailEvent();
    // Takes over another skill's settings; subclasses copy theirs after the base.
    virtual void CopyFrom(Skill& source);
    static std::vector<SkillResource> CopyResources(const std::vector<SkillResource>& list);

    // actions (SkillAction.h) ------------------------------------------------------------
    // A new running action of type T at `position`, or null when
    // maxSimultaneousSkillActions are running already. Its Start runs here
    // and may end it at once.
    template <class T>
    std::shared_ptr<T> GenerateActionSkill(engine::Vector3 position);
    virtual void OnSkillActionEnds(SkillAction* action);
    void RemoveActionSkill(SkillAction* action);
    // Ends every action without notification and returns the reservations.
    void ClearAllSkillActions();

    static void Describe(engine::TypeBuilder<Skill>& t);
    // Refuses a resource whose gauge name matches no gauge of the entity.
    void CheckContent(const engine::ContentErrorSink& error) const;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // For work started from outside Perform (a cutscene's blink): the end
    // then runs and raises the done event as after a performance.
    void SetPerforming(bool value) { isPerforming_ = value; }

private:
    void ListenToEntity(bool listen);
    void ListenToAnimationEvents(bool listen);
    void AddAction(std::shared_ptr<SkillAction> action, engine::Vector3 position);
    engine::Routine DrainResourcesOverTime();

    bool isPerforming_ = false;
};

template <class T>
std::shared_ptr<T> Skill::GenerateActionSkill(engine::Vector3 position) {
    if (maxSimultaneousSkillActions != 0 && static_cast<int>(skillActions.size()) >= maxSimultaneousSkillActions)
        return nullptr;
    auto action = std::make_shared<T>();
    AddAction(action, position);
    return action;
}

}  // namespace morvex

template <>
struct engine::EnumNames<morvex::Skill::Type> {
    static constexpr engine::EnumName<morvex::Skill::Type> values[] = {
        {"Unactive", morvex::Skill::Type::Unactive}, {"Primary", morvex::Skill::Type::Primary},
        {"Secondary", morvex::Skill::Type::Secondary}, {"Special", morvex::Skill::Type::Special},
        {"Action", morvex::Skill::Type::Action}, {"Passive", morvex::Skill::Type::Passive}};
};
