#pragma once
// NavMover: the mover every entity carries. It stands on a NavMap, on a
// waypoint, and will walk the graph towards a target waypoint or chase a
// target freely. For now it holds the state the entity and its skills touch
// (speed, tags, time scale, pause, map membership) and raises the movement
// events; walking the graph comes with path finding.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/ai/NavPoint.h"

namespace morvex {

class NavMap;

class NavMover : public engine::Component {
public:
    // authored ---------------------------------------------------------------
    std::vector<std::string> tags;  // admits the mover to waypoints; the entity sets its own
    bool freeMovement = false;
    float baseSpeed = 1;
    float animationSpeed = 2;  // the speed at which the move animation plays at scale 1
    float speedRandomRange = 0.1f;
    float acceleration = 10;
    float deceleration = 50;
    float sinusoidalSpeed = 10;
    float sinusoidalAmplitude = 10;
    bool circularMovement = false;
    float angularSpeed = 10;
    engine::Vector2 startAngles{0, 360};
    engine::Vector2 boundAngles{0, 360};
    engine::Vector2 rotationRadius{0.75f, 1.1f};
    bool pingPong = false;
    bool setStartAngleOnWaypoint = true;

    // live -------------------------------------------------------------------
    float timeScale = 1;    // the entity's global time scale
    float speedFactor = 1;  // set by the spawned-entity registry
    float randomFactor = 1;
    float currentSpeed = 0;
    float targetSpeed = 0;
    float sinusoidalAngle = 0;
    float startAngle = 0;
    float radius = 0;
    float shift = 0;
    bool paused = false;
    bool wasMoving = false;

    engine::Event<NavMover*, float> onSpeedChange;
    engine::Event<NavMover*, engine::Vector3, engine::Vector3> onMovedEvent;
    engine::Event<NavMover*> onStartMovement;
    engine::Event<NavMover*> onEndMovement;

    // map and waypoints -------------------------------------------------------
    NavMap* Map() const { return map_.Get(); }
    // Leaves the old map's movers and joins the new one's; none also forgets
    // the current waypoint.
    void SetMap(NavMap* map);
    NavPoint* CurrentWaypoint() const { return currentWaypoint_.Get(); }
    NavPoint* PreviousWaypoint() const { return previousWaypoint_.Get(); }
    void SetCurrentWaypoint(NavPoint* waypoint);
    NavPoint* TargetWaypoint() const { return targetWaypoint_.Get(); }
    // The waypoint becomes the target; no path is computed.
    void SetTarget(NavPoint* waypoint) { targetWaypoint_ = waypoint; }

    // motion -------------------------------------------------------------------
    bool IsMoving() const { return isMoving_; }
    bool FreeMovement() const { return freeMovement; }
    void SetFreeMovement(bool value) { freeMovement = value; }
    // Target speed 0; a complete stop also ends the movement and forgets the target.
    void StopMoving(bool completeStop);
    // Unpaused, a new random factor, not moving, no target, speeds 0, a new wobble phase.
    void Reset();
    void Pause();
    void Resume();
    void StopRotating() {}
    // Places the mover on its map; nothing without a map.
    void CalculatePositionInMap() {}
    void CopyFrom(const NavMover& other);
    // The speed before time scaling.
    float UnscaledSpeed() const { return baseSpeed * randomFactor * speedFactor; }

    static void Describe(engine::TypeBuilder<NavMover>& t);

protected:
    void OnDestroy() override;

private:
    engine::Ref<NavMap> map_;
    engine::Ref<NavPoint> currentWaypoint_, previousWaypoint_, targetWaypoint_;
    bool isMoving_ = false;
};

}  // namespace morvex
