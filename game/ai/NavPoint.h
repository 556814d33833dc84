#pragma once
// NavPoint: one waypoint of a NavMap, the object it sits on, and a node of
// the shared A* search. Movers stand on waypoints and shift sideways from
// them along the waypoint's right axis.
//
// Search cost of a step onto this waypoint: `cost` + the 3D distance from
// the parent waypoint + the cost of the first edge joining the two (0 when
// none); the estimate is the 3D distance to the target. A closed waypoint
// (`nodeIsOpen` false) is never entered.
//
// Circling: a waypoint whose object has the tag "Rotating" can travel on a
// circle, its parent object turning about its own z axis once per frame (at
// the end of the frame) by `angularSpeed` x the game's time scale x
// `rotationFactor`; on other waypoints the circling calls do nothing. An
// angular speed of 0 holds the waypoint still.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ai/AStar.h"

namespace morvex {

class NavEdge;
class NavMap;

class NavPoint : public engine::Component, public IAStarNode {
public:
    // authored -------------------------------------------------------------------
    float cost = 1;
    std::vector<std::string> allowedTags;  // empty admits every mover
    engine::Ref<NavMap> map;               // set by the map
    bool circularMovement = false;
    bool pingPong = false;
    engine::Vector2 minMaxAngle{0, 360};
    float radius = 1;
    float angularSpeed = 10;  // degrees per second
    float rotationFactor = 1;
    bool clockWise = false;  // the sweep heads for minMaxAngle.y when set
    engine::AnimationCurve rotationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    bool nodeIsOpen = true;

    // live -----------------------------------------------------------------------
    float currentAngle = 0, startAngle = 0, destAngle = 0, rotationDuration = 0;
    std::vector<NavEdge*> connectedEdges;   // rebuilt by ConnectedEdges()
    std::vector<IAStarNode*> neighbors;     // rebuilt on every search expansion
    engine::RoutineHandle rotationRoutine;

    // place ----------------------------------------------------------------------
    // The position shifted sideways by `shift` along the right axis, scaled
    // by the map's width scale and this waypoint's world x scale.
    engine::Vector3 Position(float shift = 0) const;
    // Empty `allowedTags`, or one of the tags is allowed.
    bool AllowTags(const std::vector<std::string>& tags) const;
    // A mover of the map stands on this waypoint or heads for it.
    bool IsOccupied() const;
    void SetMap(NavMap* m);

    // graph ------------------------------------------------------------------------
    // Every edge of the map with this waypoint as an end, in the map's order.
    const std::vector<NavEdge*>& ConnectedEdges();
    // `neighbors` = the far end of every open edge here, when `nodes` holds
    // it and it is open.
    void FindNeighbors(const NodeSet& nodes);

    // as a search node -----------------------------------------------------------
    std::string GetID() const override;
    std::string NodeText() const override;
    bool NodeIsOpen(AStar& search, const AStar::NodeProperty* parentProperty) override;
    float Cost(AStar& search, const AStar::NodeProperty* parentProperty) override;
    float Heuristic(AStar& search, const AStar::NodeProperty* parentProperty, IAStarNode* target) override;
    const std::vector<IAStarNode*>& Neighbors(AStar& search, const AStar::NodeProperty* currentProperty,
                                              const NodeSet& nodes) override;
    engine::Trackable* Tracked() override { return this; }

    // circling (only with the tag "Rotating") --------------------------------------
    void SetCircularMovement(bool circular, float startAngleValue, float radiusValue, bool clockWiseValue, bool pingPongValue,
                             float minAngle, float maxAngle, float angularSpeedValue,
                             const engine::AnimationCurve& curve, bool setStartAngle);
    void StartCircularMovement(bool setStartAngle);
    void StopCircularMovement();
    // The angle becomes current and start; the parent takes the radius as
    // its x and y scale and the angle as its local z angle.
    void SetAngle(float angle);
    // A sweep from the current angle to the end `clockWise` names; it lasts
    // |delta| / angularSpeed seconds, or 1 second for no delta.
    void SetStartMovement(bool clockWiseValue);
    // Stores the angle and gives the Euler angles with z replaced by it.
    engine::Vector3 SetParentAngle(engine::Vector3 rotation, float angle);
    bool IsRotating() const;

    static void Describe(engine::TypeBuilder<NavPoint>& t);

private:
    engine::Routine CircularMovementRoutine();
    NavEdge* EdgeTo(const NavPoint* other, const AStar& search);
    // The position, read once per search (a search moves nothing).
    engine::Vector3 SearchPosition(const AStar& search);

    uint64_t positionSearch_ = 0;
    engine::Vector3 searchPosition_{};
};

}  // namespace morvex
