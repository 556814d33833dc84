/*
 * Moves an object along the waypoint graph or freely towards a target. A target and a path are set
 * first; the path is then used up waypoint by waypoint, each one putting the mover on the edge
 * that leads to it. Each frame brings the speed nearer its target, takes one step if the mover is
 * moving, then pins it to its place on the map so that it follows waypoints that move. A place is
 * a current waypoint, or an edge with a distance along it and an offset from it; free movement
 * uses neither. Progress and failure are reported through events, which listeners such as GoTo
 * build on.
 */
#include "game/ai/NavMover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/actors/Entity.h"
#include "game/ai/NavEdge.h"
#include "game/ai/NavMap.h"
#include "game/ai/NavPoint.h"
#include "game/core/GameManager.h"

namespace morvex {

namespace {

engine::Random& Dice() { return engine::Random::Global(); }

engine::Vector3 MoveTowards(engine::Vector3 from, engine::Vector3 to, float maxDelta) {
    engine::Vector3 d = to - from;
    float length = glm::length(d);
    // Lands exactly on `to` when it is within reach, so a step never overshoots: from 3 away with
    // maxDelta 1 it moves 1, from 0.5 away it arrives. The zero test keeps the division below
    // defined even for a negative maxDelta.
    if (length <= maxDelta || length == 0) return to;
    return from + d / length * maxDelta;
}

// Equal within the engine's vector tolerance.
bool SamePlace(engine::Vector3 a, engine::Vector3 b) {
    engine::Vector3 d = a - b;
    // Compares squared lengths, so the tolerance is a distance of 1e-5.
    return glm::dot(d, d) < 1e-10f;
}

// Ignores z, so depth plays no part in choosing edges and waypoints.
float Distance2D(engine::Vector3 a, engine::Vector3 b) { return glm::distance(engine::Vector2{a}, engine::Vector2{b}); }

}  // namespace

const char* NavMover::ErrorName(Error error) {
    switch (error) {
        case Error::NoError: return "NoError";
        case Error::NoTarget: return "NoTarget";
        case Error::NoPathFound: return "NoPathFound";
        case Error::NotOnWaypointOrEdge: return "NotOnWaypointOrEdge";
        case Error::PathIsObsolete: return "PathIsObsolete";
    }
    return "";
}

NavMover::NavMover() { aStar.cachePaths = false; }

void NavMover::Describe(engine::TypeBuilder<NavMover>& t) {
    t.Field("tags", &NavMover::tags);
    t.Field("movementType", &NavMover::movementType);
    t.Field("freeMovement", &NavMover::freeMovement);
    t.Field("copyTargetMovement", &NavMover::copyTargetMovement);
    t.Field("targetTolerance", &NavMover::targetTolerance);
    t.Field("movingTargetUpdateTick", &NavMover::movingTargetUpdateTick);
    t.Field("baseSpeed", &NavMover::baseSpeed);
    t.Field("animationSpeed", &NavMover::animationSpeed);
    t.Field("speedFactor", &NavMover::speedFactor);
    t.Field("sinusoidalSpeed", &NavMover::sinusoidalSpeed);
    t.Field("sinusoidalAmplitude", &NavMover::sinusoidalAmplitude);
    t.Field("speedRandomRange", &NavMover::speedRandomRange);
    t.Field("acceleration", &NavMover::acceleration);
    t.Field("deceleration", &NavMover::deceleration);
    t.Field("circularMovement", &NavMover::circularMovement);
    t.Field("rotationDirection", &NavMover::rotationDirection);
    t.Field("angularSpeed", &NavMover::angularSpeed);
    t.Field("startAngles", &NavMover::startAngles);
    t.Field("boundAngles", &NavMover::boundAngles);
    t.Field("rotationRadius", &NavMover::rotationRadius);
    t.Field("pingPong", &NavMover::pingPong);
    t.Field("rotationCurve", &NavMover::rotationCurve);
    t.Field("debug", &NavMover::debug);
    t.Field("setStartAngleOnWaypoint", &NavMover::setStartAngleOnWaypoint);
    t.Field("minDistanceFromTarget", &NavMover::minDistanceFromTarget);
    t.Field("shift", &NavMover::shift);
    t.Field("smoothStepAimingDistance", &NavMover::smoothStepAimingDistance);
}

// ---------------------------------------------------------------------------
// map and waypoints

void NavMover::SetMap(NavMap* map) {
    NavMap* old = map_.Get();
    // Also keeps the mover from being registered twice with one map.
    if (old == map) return;
    if (old) std::erase_if(old->movers, [this](const engine::Ref<NavMover>& m) { return m.Get() == this || !m; });
    map_ = map;
    if (map) {
        map->movers.push_back(this);
    } else {
        // Without a map there is no place on it. A change from one map to another keeps the
        // waypoint and edge, because UpdatePositionInMap sets the map from them.
        currentWaypoint_ = nullptr;
        currentEdge = nullptr;
    }
}

void NavMover::SetCurrentWaypoint(NavPoint* waypoint) {
    NavPoint* old = currentWaypoint_.Get();
    previousWaypoint = old;
    currentWaypoint_ = waypoint;
    // A waypoint and an edge exclude each other here, but a null waypoint leaves the edge alone;
    // GetOnEdge depends on that.
    if (waypoint) currentEdge = nullptr;
    // The circle belongs to the waypoint the mover stood on, so it ends when the mover leaves.
    if (old && old != waypoint) old->StopCircularMovement();
    // Setting the same waypoint again does not restart its circle. The waypoint's own flag decides
    // whether it circles; the mover supplies the settings, and a Random direction is drawn anew on
    // each arrival.
    if (waypoint && waypoint != old && waypoint->circularMovement) {
        bool clockwise = rotationDirection == Direction::Random ? Dice().Range(0, 2) == 0 : rotationDirection == Direction::Clockwise;
        waypoint->SetCircularMovement(circularMovement, startAngle, radius, clockwise, pingPong, boundAngles.x, boundAngles.y,
                                      angularSpeed, rotationCurve, setStartAngleOnWaypoint);
    }
}

void NavMover::SetTarget(NavPoint* waypoint) {
    // A null waypoint clears targetWaypoint but leaves the target object, which is then followed
    // by its position.
    if (waypoint) target = waypoint->GetObject();
    targetWaypoint = waypoint;
    // Must come last, since TargetPosition reads the target fields set above.
    lastTargetPosition = TargetPosition(true);
}

void NavMover::SetTarget(engine::Object* object, NavPoint* waypoint, NavMover* mover) {
    target = object;
    targetMover = mover ? mover : (object ? object->GetComponent<NavMover>() : nullptr);
    // Can stay null, for an object that is neither waypoint nor mover; on the map CalculateNewPath
    // then reports NoTarget.
    targetWaypoint = waypoint ? waypoint : GetNearestWaypoint(object);
    lastTargetPosition = TargetPosition(true);
}

NavPoint* NavMover::GetNearestWaypoint(engine::Object* object) {
    if (!object) return nullptr;
    // Measures no distance: the object's own waypoint counts first, then the one its mover stands
    // on or heads for.
    if (NavPoint* w = object->GetComponent<NavPoint>()) return w;
    if (NavMover* m = object->GetComponent<NavMover>()) return m->EstimatedWaypoint();
    return nullptr;
}

NavPoint* NavMover::EstimatedWaypoint() const { return currentWaypoint_ ? currentWaypoint_.Get() : nextWaypoint.Get(); }

engine::Vector3 NavMover::TargetPosition(bool withOffset) const {
    // The offset has at most length minDistanceFromTarget, so movers chasing one object spread
    // around it. It counts only when following an object, not a waypoint.
    engine::Vector3 offset = withOffset ? targetNormalizedOffset * minDistanceFromTarget : engine::Vector3{0, 0, 0};
    if (freeMovement || !targetWaypoint) {
        // A gone target leaves the last point it was chased at.
        engine::Object* o = target.Get();
        return o ? o->GetTransform().Position() + offset : lastTargetPosition;
    }
    return targetWaypoint->Position(shift);
}

NavPoint* NavMover::LastWaypoint() const {
    // Picks where a path search starts: the waypoint underfoot, then the one being approached,
    // then an end of the current edge. With a target that is the end nearer to it.
    if (currentWaypoint_) return currentWaypoint_.Get();
    if (nextWaypoint) return nextWaypoint.Get();
    NavEdge* edge = currentEdge.Get();
    if (!edge) return nullptr;
    if (targetWaypoint) {
        return WaypointDistanceFromTarget(edge->startPoint.Get()) < WaypointDistanceFromTarget(edge->endPoint.Get())
                   ? edge->startPoint.Get()
                   : edge->endPoint.Get();
    }
    // With no target, the end of the half the mover is in: 0.3 gives the start, 0.5 the end.
    return currentEdgeDistance < 0.5f ? edge->startPoint.Get() : edge->endPoint.Get();
}

float NavMover::WaypointDistanceFromTarget(const NavPoint* waypoint) const {
    if (!waypoint) return 0;
    engine::Vector3 to = targetWaypoint ? targetWaypoint->Position(shift) : TargetPosition(true);
    return Distance2D(waypoint->Position(shift), to);
}

// With bypass set, a free mover's place on the map counts too.
bool NavMover::IsOnWaypoint(bool bypass) const { return (!freeMovement || bypass) && currentWaypoint_; }
// The waypoint has precedence: while one is set, the mover is not on its edge.
bool NavMover::IsOnEdge(bool bypass) const { return (!freeMovement || bypass) && currentEdge && !currentWaypoint_; }
// Reverse means heading for the edge's start, so the distance along the edge falls.
bool NavMover::IsOnEdgeReverseDirection() const { return currentEdge && nextWaypoint && currentEdge->startPoint == nextWaypoint; }

bool NavMover::GetOnEdge(NavEdge* edge) {
    if (!edge) return false;
    currentEdge = edge;
    // Clears only the waypoint, and records it as previousWaypoint for RemoveDetours.
    SetCurrentWaypoint(nullptr);
    return true;
}

void NavMover::TeleportToWaypoint(NavPoint* waypoint) {
    if (!waypoint) return;
    GetTransform().SetPosition(waypoint->Position(shift));
    // The waypoint has been reached, so the next one must be taken from the path again.
    nextWaypoint = nullptr;
    SetCurrentWaypoint(waypoint);
    // With a current waypoint set, this and the next call just reset the edge distance and offset
    // to zero.
    CalculateCurrentEdgeDistance();
    CalculatePositionDelta();
}

void NavMover::CalculateCurrentEdgeDistance() {
    currentEdgeDistance = IsOnEdge() ? currentEdge->GetNearestDistance(Here(), shift) : 0;
}

void NavMover::CalculatePositionDelta() {
    // How far the mover stands off its point on the edge. UpdatePositionInMap adds it back: at (2,
    // 0.3) beside the edge point (2, 0) it is (0, 0.3), and if the edge rises by 1 the mover is
    // pinned at (2, 1.3).
    positionDelta = IsOnEdge() ? Here() - currentEdge->GetPoint(currentEdgeDistance, shift) : engine::Vector3{0, 0, 0};
}

void NavMover::UpdatePositionInMap(bool bypass) {
    if (IsOnWaypoint(bypass)) {
        GetTransform().SetPosition(currentWaypoint_->Position(shift));
        SetMap(currentWaypoint_->map.Get());
    } else if (IsOnEdge(bypass)) {
        SetMap(currentEdge->map.Get());
        GetTransform().SetPosition(currentEdge->GetPoint(currentEdgeDistance, shift) + positionDelta);
    }
}

void NavMover::CalculatePositionInMap() {
    if (currentWaypoint_ && Here() == currentWaypoint_->Position()) return;
    NavMap* map = map_.Get();
    if (!map || map->edges.empty()) return;
    engine::Vector3 here = Here();
    NavEdge* best = nullptr;
    float bestDistance = 0;
    for (const auto& ref : map->edges) {
        NavEdge* e = ref.Get();
        if (!e || e->IsEmpty() || !e->AllowTags(tags)) continue;
        // An edge is scored by the mean flat distance to its two ends, not by the distance to its
        // line: ends 1 and 5 away score 3 and lose to ends 2 and 3 away, which score 2.5. On a tie
        // the earlier edge in the list wins.
        float d = (Distance2D(here, e->startPoint->Position(shift)) + Distance2D(here, e->endPoint->Position(shift))) / 2;
        if (!best || d < bestDistance) {
            best = e;
            bestDistance = d;
        }
    }
    // Stays null when no edge admits the tags. The old path goes as well, since it began from a
    // place the mover no longer holds.
    currentEdge = best;
    currentWaypoint_ = nullptr;
    previousWaypoint = nullptr;
    nextWaypoint = nullptr;
    currentPath.clear();
    CalculatePositionDelta();
}

Entity* NavMover::OwnerEntity() {
    if (!ownerEntitySought_) {
        ownerEntity_ = GetComponent<Entity>();
        // Remembers a failed search too, so an Entity added after the first call is not found.
        ownerEntitySought_ = true;
    }
    return ownerEntity_.Get();
}

// ---------------------------------------------------------------------------
// paths

void NavMover::CalculateNewPath() {
    if (freeMovement) {
        // Free movement needs no path, so success is reported at once and a pending GoTo starts.
        SendNewPathCalculatedEvent(true);
        return;
    }
    // The early errors leave the current path as it was and send no path event, so a GoTo listener
    // goes on waiting.
    if (!targetWaypoint) return SendError(Error::NoTarget);
    NavPoint* last = LastWaypoint();
    if (!last) return SendError(Error::NotOnWaypointOrEdge);
    NavMap* map = map_.Get();
    if (!map) map = last->map.Get();
    // Until OnPathFound clears it, a mover on a waypoint stays there instead of using up the old
    // path.
    isCalculatingPath = true;
    StopAllRoutines();
    // Straight into the search's own set, whose storage the next search reuses.
    if (map)
        map->GetNodes(tags, targetWaypoint.Get(), aStar.map);
    else
        aStar.map.Clear();
    aStar.CalculateShortestPath(targetWaypoint.Get(), last, aStar.map,
                                [this](AStar&, bool found, const std::vector<IAStarNode*>& path) { OnPathFound(found, path); });
}

void NavMover::OnPathFound(bool found, const std::vector<IAStarNode*>& path) {
    currentPath.clear();
    if (found) {
        for (IAStarNode* n : path) currentPath.push_back(static_cast<NavPoint*>(n));
        RemoveDetours();
    } else {
        // A failed search leaves the path empty, and the error goes out before the path event.
        SendError(Error::NoPathFound);
    }
    // Cleared before the event, so listeners that start the mover find the calculation finished.
    isCalculatingPath = false;
    SendNewPathCalculatedEvent(found);
}

void NavMover::RemoveDetours() {
    // A mover on its way from A to B that gets a path A, B, C would turn back to A; dropping A
    // lets it go on to B.
    if (IsOnEdge() && currentPath.size() >= 2 && currentPath[0] == previousWaypoint && currentPath[1] == nextWaypoint)
        currentPath.erase(currentPath.begin());
    if (currentPath.size() < 2 || !targetWaypoint) return;
    engine::Vector3 goal = targetWaypoint->Position(shift);
    NavPoint* first = currentPath[0].Get();
    // Skips the first waypoint when the mover is already nearer the goal by more than 0.05 in a
    // straight line. With the waypoint 5 from the goal, a mover 4 away skips it and one 4.97 away
    // does not; a mover standing on the waypoint keeps it.
    if (!first || glm::distance(Here(), goal) >= glm::distance(first->Position(shift), goal) - 0.05f) return;
    if (NavMap* map = first->map.Get()) GetOnEdge(map->FindEdge(first, currentPath[1].Get()));
    currentPath.erase(currentPath.begin());
}

void NavMover::CalculateNewPathTo(engine::Object* object) {
    SetTarget(object, nullptr, nullptr);
    CalculateNewPath();
}

void NavMover::GoTo(engine::Object* object) {
    // One pending listener at most: a GoTo left waiting by an error is replaced.
    onNewPathCalculatedEvent.Remove(this, "GoTo");
    // Added before the path is asked for, because in free movement the event is sent within that
    // very call. The listener removes itself first, so it starts the mover once and later paths do
    // not trigger it.
    onNewPathCalculatedEvent.Add(this, "GoTo", [this](NavMover*, bool) {
        onNewPathCalculatedEvent.Remove(this, "GoTo");
        StartMoving();
    });
    CalculateNewPathTo(object);
}

// ---------------------------------------------------------------------------
// motion

void NavMover::SetMoving(bool value) {
    // Cleared even when the moving state stays the same, so this call also ends a pause.
    paused = false;
    if (isMoving_ == value) return;
    isMoving_ = value;
    if (value) onStartMovement.Invoke(this);
    else onEndMovement.Invoke(this);
}

void NavMover::SetFreeMovement(bool value) {
    if (freeMovement == value) return;
    freeMovement = value;
    if (debug) engine::Log::Info(GetObject()->name + " FreeMovement changed to: " + (value ? "True" : "False"));
    onFreeMovement.Invoke(this, value);
}

void NavMover::SetTargetSpeed(float speed) {
    targetSpeed = speed;
    // Speed 0 does not stop the mover here; OnFrame slows it down and then ends the movement.
    if (speed > 0) SetMoving(true);
}

void NavMover::StartMoving() { SetTargetSpeed(UnscaledSpeed()); }

void NavMover::StopMoving(bool completeStop) {
    targetSpeed = 0;
    if (!completeStop) return;
    // A complete stop sets the flag directly, so onEndMovement is not sent; a gradual one ends
    // through SetMoving, which sends it.
    isMoving_ = false;
    targetWaypoint = nullptr;
}

engine::Vector3 NavMover::NewOffset() {
    engine::Vector2 p = Dice().InsideUnitCircle();
    return {p.x, p.y, 0};
}

void NavMover::Reset() {
    targetNormalizedOffset = NewOffset();
    paused = false;
    // A speedRandomRange of 0.4 gives a factor between 0.8 and 1.2.
    randomFactor = 1 + Dice().Range(-speedRandomRange / 2, speedRandomRange / 2);
    isMoving_ = false;
    targetWaypoint = nullptr;
    currentSpeed = targetSpeed = 0;
    // A random phase over a full turn, so movers started together do not sway in step.
    sinusoidalAngle = Dice().Range(0.f, 6.2831855f);
}

void NavMover::Pause() {
    // A second Pause must not run on, or wasMoving would be overwritten with false and Resume
    // would leave the mover standing.
    if (paused) return;
    paused = true;
    wasMoving = isMoving_;
    isMoving_ = false;
}

void NavMover::Resume() {
    // Does nothing once SetMoving has ended the pause. Neither Pause nor Resume sends movement
    // events.
    if (!paused) return;
    paused = false;
    isMoving_ = wasMoving;
}

void NavMover::Rotate(float speed) {
    angularSpeed = speed;
    // Off a waypoint the speed is only stored; SetCurrentWaypoint hands it to the next circling
    // waypoint.
    if (!IsOnWaypoint()) return;
    currentWaypoint_->angularSpeed = speed;
    SetMoving(true);
    targetSpeed = speed;
}

void NavMover::StopRotating() {
    if (NavPoint* w = currentWaypoint_.Get()) w->StopCircularMovement();
}

void NavMover::GenerateStartAngleAndRadius() {
    // SetCurrentWaypoint passes these two on, so they have to be drawn before the mover arrives at
    // a circling waypoint to count there.
    startAngle = Dice().Range(startAngles.x, startAngles.y);
    radius = Dice().Range(rotationRadius.x, rotationRadius.y);
}

bool NavMover::IsRotating() const { return currentWaypoint_ && currentWaypoint_->circularMovement; }

void NavMover::CopyFrom(const NavMover& other) {
    // Copies the way of moving, not the journey: map, target, path and current speed stay. The
    // sway angle is copied too, so both movers sway from the same phase.
    baseSpeed = other.baseSpeed;
    acceleration = other.acceleration;
    deceleration = other.deceleration;
    animationSpeed = other.animationSpeed;
    speedRandomRange = other.speedRandomRange;
    sinusoidalAmplitude = other.sinusoidalAmplitude;
    sinusoidalAngle = other.sinusoidalAngle;
    sinusoidalSpeed = other.sinusoidalSpeed;
    movementType = other.movementType;
    circularMovement = other.circularMovement;
    rotationDirection = other.rotationDirection;
    angularSpeed = other.angularSpeed;
    startAngles = other.startAngles;
    boundAngles = other.boundAngles;
    pingPong = other.pingPong;
    rotationCurve = other.rotationCurve;
    rotationRadius = other.rotationRadius;
    copyTargetMovement = other.copyTargetMovement;
}

float NavMover::CurrentDistanceFromTarget(bool withOffset) const { return glm::distance(Here(), TargetPosition(withOffset)); }

float NavMover::DistanceFrom(engine::Object* object, float) const {
    if (!object) return 3;
    // On the map the distance is to the object's waypoint when it has one; otherwise it is
    // straight to the object.
    if (!freeMovement)
        if (NavPoint* w = GetNearestWaypoint(object)) return glm::distance(Here(), w->Position(shift));
    return glm::distance(Here(), object->GetTransform().Position());
}

float NavMover::DistanceFrom(const NavPoint* waypoint) const {
    return waypoint ? glm::distance(Here(), waypoint->Position(shift)) : 0;
}

bool NavMover::HasReachedTarget() const {
    if (currentWaypoint_ == targetWaypoint) return true;
    // The free target point already includes the offset, so only the tolerance remains. On the map
    // the minimum distance is added instead: with 1 and 0.1 the target counts as reached within
    // 1.1.
    if (freeMovement) return CurrentDistanceFromTarget(true) < targetTolerance;
    return CurrentDistanceFromTarget(false) < minDistanceFromTarget + targetTolerance;
}

void NavMover::SendError(Error error) {
    // With no listener the error is not logged either, even in debug.
    if (!onErrorEvent.HasListeners()) return;
    if (debug) engine::Log::Warning(std::string("NavMover Error : ") + ErrorName(error));
    onErrorEvent.Invoke(this, error);
}

// ---------------------------------------------------------------------------
// the frame

void NavMover::OnFrame() {
    if (NavMover* other = targetMover.Get(); other && copyTargetMovement && other->freeMovement != freeMovement)
        SetFreeMovement(other->freeMovement);

    if (IsRotating()) currentWaypoint_->rotationFactor = timeScale;
    // Ramps the speed and clamps it at the target: from 1 towards 3 with acceleration 2, a frame
    // of 0.5 s at timeScale 1 gives 2. The branches order the clamp bounds so that the lower comes
    // first.
    if (targetSpeed != currentSpeed && isMoving_ && !paused) {
        const float dt = engine::Time::DeltaTime();
        float speed = currentSpeed;
        if (targetSpeed > currentSpeed)
            speed = std::clamp(currentSpeed + acceleration * dt * timeScale, currentSpeed, targetSpeed);
        else
            speed = std::clamp(currentSpeed - deceleration * dt * timeScale, targetSpeed, currentSpeed);
        currentSpeed = speed;
        // A slowing mover keeps moving until it meets its target speed or falls to 0.01. Slowing
        // to 0, a speed of 0.005 ends the movement here, while exactly 0 passes and is ended by
        // the check below.
        SetMoving(isMoving_ && (speed <= targetSpeed || speed > 0.01f));
        onSpeedChange.Invoke(this, speed);
    }
    if (targetSpeed == 0 && currentSpeed == 0 && isMoving_) {
        SetMoving(false);
        targetWaypoint = nullptr;
    }
    // A paused mover neither calculates a path nor is pinned, so it stays put even if its waypoint
    // moves.
    if (paused) return;
    // A path requested by flag is asked for before this frame's step.
    if (calculatePath) {
        CalculateNewPath();
        calculatePath = false;
    }
    if (isMoving_) CalculateNextPosition();
    // Pinned every frame, so a mover follows waypoints that move.
    UpdatePositionInMap(false);
}

void NavMover::CalculateNextPosition() {
    if (freeMovement) {
        // Gives up the place on the map. After a switch back to map movement the mover is on
        // neither waypoint nor edge, so CalculatePositionInMap finds it an edge.
        currentWaypoint_ = nullptr;
        currentEdge = nullptr;
        CalculateNextFreeMovementPosition();
    } else if (IsOnWaypoint()) {
        // A circling mover given a path leaves the circle for it; otherwise it would circle for good.
        if (!isCalculatingPath && targetWaypoint && targetWaypoint != currentWaypoint_ && !CalculateNextWaypoint()) {
            // Here the path offered no edge out of the waypoint. When it does, the mover is on
            // that edge now and takes its first step next frame.
            SendError(Error::PathIsObsolete);
            targetSpeed = 0;
            onReachedTargetEvent.Invoke(this, false);
        }
    } else if (IsOnEdge()) {
        // The result is ignored on purpose of the test below: on an edge this call returns false
        // even when it has found a next waypoint.
        if (!nextWaypoint) CalculateNextWaypoint();
        // ConnectedTo is false for null, so this also ensures that EdgeStep, which dereferences
        // nextWaypoint, has one.
        if (!currentEdge || !currentEdge->ConnectedTo(nextWaypoint.Get())) {
            targetSpeed = 0;
            SendError(Error::PathIsObsolete);
            return;
        }
        EdgeStep();
    } else {
        CalculatePositionInMap();
    }
    if (HasReachedTarget()) {
        targetSpeed = 0;
        SetMoving(false);
        targetWaypoint = nullptr;
        // A new offset, so the next chase aims at another spot around its target.
        targetNormalizedOffset = NewOffset();
        // Sent last, so a listener can set a new target without the resets above wiping it.
        onReachedTargetEvent.Invoke(this, true);
    }
}

bool NavMover::CalculateNextWaypoint() {
    if (currentPath.empty()) return false;
    NavPoint* next = nullptr;
    while (!currentPath.empty()) {
        NavPoint* w = currentPath.front().Get();
        currentPath.erase(currentPath.begin());
        // Skips dead waypoints and the one underfoot: standing on A with path A, B, C, it drops A,
        // takes B and leaves C.
        if (w && w != currentWaypoint_.Get()) {
            next = w;
            break;
        }
    }
    // Set even when no edge is found below. A mover on an edge has no current waypoint, so
    // FindEdge returns null, yet it can go on if its edge joins this waypoint.
    nextWaypoint = next;
    if (!next || !map_) return false;
    NavEdge* edge = map_->FindEdge(currentWaypoint_.Get(), next);
    if (!edge) return false;
    return GetOnEdge(edge);
}

void NavMover::EdgeStep() {
    NavEdge* edge = currentEdge.Get();
    const engine::Vector3 from = Here();
    const bool backwards = IsOnEdgeReverseDirection();
    CalculateCurrentEdgeDistance();
    // Arrival is noticed in the frame after the step that reached the waypoint.
    if (SamePlace(from, nextWaypoint->Position(shift))) {
        TeleportToWaypoint(nextWaypoint.Get());
        onReachedWaypointEvent.Invoke(this, true);
        // Measured again because a listener may have put the mover on another edge.
        CalculatePositionDelta();
        return;
    }
    // Aims a little ahead along the edge rather than at its end, so the mover follows a curve.
    // From 0.4 with an aiming distance of 0.1 it aims at 0.5, or at 0.3 when going backwards; the
    // clamp keeps the aim on the edge.
    float aim = std::clamp(currentEdgeDistance + (backwards ? -smoothStepAimingDistance : smoothStepAimingDistance), 0.f, 1.f);
    aimingTarget = edge->GetPoint(aim, shift);
    MoveTo(from, MoveTowards(from, aimingTarget, engine::Time::DeltaTime() * ActualSpeed()));
    // Needed after the move: currentEdgeDistance is still the value from before it, so the offset
    // now holds this frame's step. On an edge 10 long, a mover going from 4 to 4.2 keeps distance
    // 0.4 and offset 0.2, and the pinning lands on 4.2. Without this call it would be pulled back.
    CalculatePositionDelta();
}

void NavMover::CalculateNextFreeMovementPosition() {
    // The target is looked up again after a random wait of up to movingTargetUpdateTick, which
    // spreads the lookups of many movers over time. In between, the mover heads for the last known
    // point.
    if (nextTargetPositionUpdateTime <= GameManager::time) {
        lastTargetPosition = TargetPosition(true);
        nextTargetPositionUpdateTime = GameManager::time + Dice().Range(0.f, movingTargetUpdateTick);
    }
    const float dt = engine::Time::DeltaTime();
    const engine::Vector3 from = Here();
    const engine::Vector3 p = MoveTowards(from, lastTargetPosition, dt * ActualSpeed());
    switch (movementType) {
        case MovementType::Linear: MoveTo(from, p); break;
        case MovementType::Sinusoidal: {
            sinusoidalAngle += sinusoidalSpeed * dt;
            engine::Vector3 v = lastTargetPosition - from;
            float heading = std::atan2(-v.x, v.y) * engine::kRad2Deg;
            // Adding 90 turns the heading into the usual angle from the x axis: for a target
            // straight to the right, atan2 gives -90 and the sum is 0. The sway is added in
            // radians and swings by sinusoidalAmplitude to either side.
            float theta = (heading + 90) * 0.017453292f + std::sin(sinusoidalAngle) * sinusoidalAmplitude;
            // Steps the full distance in the swayed direction; only z comes from the straight
            // move.
            MoveTo(from, {from.x + dt * std::cos(theta) * ActualSpeed(), from.y + dt * std::sin(theta) * ActualSpeed(), p.z});
            break;
        }
        case MovementType::Parabolic: break;  // no motion of its own
    }
}

void NavMover::MoveTo(engine::Vector3 from, engine::Vector3 to) {
    // No event is sent for a frame without movement.
    if (to == from) return;
    GetTransform().SetPosition(to);
    onMovedEvent.Invoke(this, from, to);
}

engine::Vector3 NavMover::Here() const { return GetTransform().Position(); }

// ---------------------------------------------------------------------------
// lifecycle

void NavMover::OnWake() { Reset(); }

void NavMover::OnEnable() { Reset(); }

void NavMover::OnDisable() {
    StopAllRoutines();
    // Sends onEndMovement if the mover was moving.
    SetMoving(false);
}

void NavMover::OnDestroy() {
    onNewPathCalculatedEvent.Remove(this, "GoTo");
    // Takes the mover off its map's list and clears its place on the map.
    SetMap(nullptr);
}

// ---------------------------------------------------------------------------
// plain data

void NavMovement::Describe(engine::TypeBuilder<NavMovement>& t) {
    t.Field("waypoints", &NavMovement::waypoints);
    t.Field("progressionCurve", &NavMovement::progressionCurve);
    t.Field("speedFactorCurve", &NavMovement::speedFactorCurve);
    t.Field("shiftCurve", &NavMovement::shiftCurve);
    t.Field("movementType", &NavMovement::movementType);
    t.Field("progressionDuration", &NavMovement::progressionDuration);
}

void NavAnimation::Describe(engine::TypeBuilder<NavAnimation>& t) {
    t.Field("movement", &NavAnimation::movement);
    t.Field("durationFactor", &NavAnimation::durationFactor);
    t.Field("play", &NavAnimation::play);
    t.Field("progression", &NavAnimation::progression);
    t.Field("elapsedTime", &NavAnimation::elapsedTime);
}

void NavAnimation::OnFrame() {
    // A stopped animation keeps its time and goes on from there when played again.
    if (play) elapsedTime += engine::Time::DeltaTime();
}

}  // namespace morvex
