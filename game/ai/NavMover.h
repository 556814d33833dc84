#pragma once
// NavMover: the mover every entity carries. It walks a NavMap's graph towards
// a target waypoint, aiming a little way ahead along each edge, or, in free
// movement, chases a target point straight through open space. Speed eases
// towards a target speed; on a rotating waypoint the waypoint does the
// circling. Progress and problems go out as events; failures are Error codes
// sent only to listeners of onErrorEvent.
//
// A path search runs to its end inside CalculateNewPath, so its event comes
// before the call returns. The target may die at any time: the mover then
// keeps chasing lastTargetPosition.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/ai/AStar.h"
#include "game/ai/NavPoint.h"

namespace morvex {

class Entity;

class NavEdge;
class NavMap;

class NavMover : public engine::Component {
public:
    enum class Error { NoError = 0, NoTarget = 1, NoPathFound = 2, NotOnWaypointOrEdge = 3, PathIsObsolete = 4 };
    enum class Direction { Random = 0, Clockwise = 1, CounterClockwise = 2 };
    enum class MovementType { Linear = 0, Sinusoidal = 1, Parabolic = 2 };
    static const char* ErrorName(Error error);

    NavMover();

    // authored ---------------------------------------------------------------
    std::vector<std::string> tags;  // admits the mover to waypoints; the entity sets its own
    MovementType movementType = MovementType::Linear;
    bool freeMovement = false;
    bool copyTargetMovement = false;
    float targetTolerance = 0.01f;
    float movingTargetUpdateTick = 1;
    float baseSpeed = 1;
    float animationSpeed = 2;  // the speed at which the move animation plays at scale 1
    float speedFactor = 1;     // set by the spawned-entity registry
    float sinusoidalSpeed = 10;
    float sinusoidalAmplitude = 10;
    float speedRandomRange = 0.1f;
    float acceleration = 10;
    float deceleration = 50;
    bool circularMovement = false;
    Direction rotationDirection = Direction::Random;
    float angularSpeed = 10;
    engine::Vector2 startAngles{0, 360};
    engine::Vector2 boundAngles{0, 360};
    engine::Vector2 rotationRadius{0.75f, 1.1f};
    bool pingPong = false;
    engine::AnimationCurve rotationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    bool debug = false;
    bool setStartAngleOnWaypoint = true;
    float minDistanceFromTarget = 0;
    float shift = 0;  // sideways shift on waypoints and edges
    float smoothStepAimingDistance = 0.5f;

    // live -------------------------------------------------------------------
    engine::Ref<NavPoint> targetWaypoint;
    engine::Ref<NavMover> targetMover;
    engine::Ref<engine::Object> target;
    float nextTargetPositionUpdateTime = 0;
    engine::Vector3 lastTargetPosition{0, 0, 0};
    engine::Ref<NavPoint> previousWaypoint, nextWaypoint;
    float timeScale = 1;  // the entity's global time scale
    float randomFactor = 1;
    float currentSpeed = 0;
    float targetSpeed = 0;
    float sinusoidalAngle = 0;
    float startAngle = 0;
    float radius = 0;
    bool paused = false;
    bool wasMoving = false;
    engine::Vector3 targetNormalizedOffset{0, 0, 0};
    engine::Ref<NavEdge> currentEdge;
    float currentEdgeDistance = 0;  // 0 at the edge's start, 1 at its end
    engine::Vector3 positionDelta{0, 0, 0};
    std::vector<engine::Ref<NavPoint>> currentPath;  // still to walk, next first
    AStar aStar;
    bool calculatePath = false;  // ask for a path on the next frame
    bool isCalculatingPath = false;
    engine::Vector3 aimingTarget{0, 0, 0};

    engine::Event<NavMover*, engine::Vector3, engine::Vector3> onMovedEvent;
    engine::Event<NavMover*> onStartMovement;
    engine::Event<NavMover*, bool> onFreeMovement;
    engine::Event<NavMover*> onEndMovement;
    engine::Event<NavMover*, float> onSpeedChange;
    engine::Event<NavMover*, bool> onNewPathCalculatedEvent;
    engine::Event<NavMover*, bool> onReachedWaypointEvent;
    engine::Event<NavMover*, bool> onReachedTargetEvent;
    engine::Event<NavMover*, Error> onErrorEvent;

    // The entity on the mover's object, looked up once: target searches walk
    // every mover of a map for every monster.
    Entity* OwnerEntity();

    // map and waypoints -------------------------------------------------------
    NavMap* Map() const { return map_.Get(); }
    // Leaves the old map's movers and joins the new one's; none also forgets
    // the current waypoint and edge.
    void SetMap(NavMap* map);
    NavPoint* CurrentWaypoint() const { return currentWaypoint_.Get(); }
    NavPoint* PreviousWaypoint() const { return previousWaypoint.Get(); }
    // The old waypoint becomes the previous one; a rotating new one starts
    // circling with this mover's settings.
    void SetCurrentWaypoint(NavPoint* waypoint);
    NavPoint* TargetWaypoint() const { return targetWaypoint.Get(); }
    // The waypoint becomes the target; no path is computed.
    void SetTarget(NavPoint* waypoint);
    void SetTarget(engine::Object* object, NavPoint* waypoint, NavMover* mover);
    static NavPoint* GetNearestWaypoint(engine::Object* object);
    NavPoint* EstimatedWaypoint() const;
    // Offset by targetNormalizedOffset x minDistanceFromTarget when asked.
    engine::Vector3 TargetPosition(bool withOffset) const;
    NavPoint* LastWaypoint() const;
    float WaypointDistanceFromTarget(const NavPoint* waypoint) const;
    bool IsOnWaypoint(bool bypassFreeMovement = false) const;
    bool IsOnEdge(bool bypassFreeMovement = false) const;
    bool IsOnEdgeReverseDirection() const;
    bool GetOnEdge(NavEdge* edge);
    void TeleportToWaypoint(NavPoint* waypoint);
    void CalculateCurrentEdgeDistance();
    void CalculatePositionDelta();
    void UpdatePositionInMap(bool bypassFreeMovement);
    // Places the mover on the nearest edge its tags allow, unless it stands
    // exactly on its current waypoint; nothing without a map or edges.
    void CalculatePositionInMap();

    // paths --------------------------------------------------------------------
    void CalculateNewPath();
    void CalculateNewPathTo(engine::Object* object);
    // Sets the target, asks for a path and starts moving once it comes.
    void GoTo(engine::Object* object);

    // motion -------------------------------------------------------------------
    bool IsMoving() const { return isMoving_; }
    void SetMoving(bool value);
    bool FreeMovement() const { return freeMovement; }
    void SetFreeMovement(bool value);
    void SetTargetSpeed(float speed);
    void StartMoving();
    // Target speed 0; a complete stop also ends the movement and forgets the target.
    void StopMoving(bool completeStop);
    // Unpaused, a new random factor, not moving, no target, speeds 0, a new wobble phase.
    void Reset();
    void Pause();
    void Resume();
    void Rotate(float speed);
    void StopRotating();
    void GenerateStartAngleAndRadius();
    bool IsRotating() const;
    void CopyFrom(const NavMover& other);
    float SpeedFactor() const { return randomFactor * speedFactor; }
    float ActualSpeed() const { return currentSpeed * timeScale * SpeedFactor(); }
    // The speed before time scaling.
    float UnscaledSpeed() const { return (IsRotating() ? angularSpeed : baseSpeed) * SpeedFactor(); }

    float CurrentDistanceFromTarget(bool withOffset) const;
    float DistanceFrom(engine::Object* object, float minDistance = 0) const;
    float DistanceFrom(const NavPoint* waypoint) const;
    bool HasReachedTarget() const;

    void SendError(Error error);
    void SendNewPathCalculatedEvent(bool success) { onNewPathCalculatedEvent.Invoke(this, success); }

    static void Describe(engine::TypeBuilder<NavMover>& t);

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    engine::Ref<Entity> ownerEntity_;
    bool ownerEntitySought_ = false;

    void CalculateNextPosition();
    bool CalculateNextWaypoint();
    void EdgeStep();
    void CalculateNextFreeMovementPosition();
    void OnPathFound(bool found, const std::vector<IAStarNode*>& path);
    void RemoveDetours();
    engine::Vector3 Here() const;
    void MoveTo(engine::Vector3 from, engine::Vector3 to);
    static engine::Vector3 NewOffset();

    engine::Ref<NavMap> map_;
    engine::Ref<NavPoint> currentWaypoint_;
    bool isMoving_ = false;
};

// Plain data kept next to movers; nothing drives them but NavAnimation's clock.
class NavMovement : public engine::Component {
public:
    enum class MovementType { speedFactorOverProgression = 0, progressionOverTime = 1 };
    std::vector<engine::Ref<NavPoint>> waypoints;
    engine::AnimationCurve progressionCurve;
    engine::AnimationCurve speedFactorCurve;
    engine::AnimationCurve shiftCurve;
    MovementType movementType = MovementType::speedFactorOverProgression;
    float progressionDuration = 0;
    static void Describe(engine::TypeBuilder<NavMovement>& t);
};

class NavAnimation : public engine::Component {
public:
    engine::Ref<NavMovement> movement;
    float durationFactor = 1;
    bool play = false;
    float progression = 0;
    float elapsedTime = 0;
    static void Describe(engine::TypeBuilder<NavAnimation>& t);

protected:
    void OnFrame() override;
};

}  // namespace morvex

template <>
struct engine::EnumNames<morvex::NavMover::Direction> {
    static constexpr engine::EnumName<morvex::NavMover::Direction> values[] = {
        {"Random", morvex::NavMover::Direction::Random},
        {"Clockwise", morvex::NavMover::Direction::Clockwise},
        {"CounterClockwise", morvex::NavMover::Direction::CounterClockwise}};
};

template <>
struct engine::EnumNames<morvex::NavMover::MovementType> {
    static constexpr engine::EnumName<morvex::NavMover::MovementType> values[] = {
        {"Linear", morvex::NavMover::MovementType::Linear},
        {"Sinusoidal", morvex::NavMover::MovementType::Sinusoidal},
        {"Parabolic", morvex::NavMover::MovementType::Parabolic}};
};

template <>
struct engine::EnumNames<morvex::NavMovement::MovementType> {
    static constexpr engine::EnumName<morvex::NavMovement::MovementType> values[] = {
        {"speedFactorOverProgression", morvex::NavMovement::MovementType::speedFactorOverProgression},
        {"progressionOverTime", morvex::NavMovement::MovementType::progressionOverTime}};
};
