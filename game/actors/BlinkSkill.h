#pragma once
// BlinkSkill: a monster's quick jump to the waypoint of one of the current
// wave generator's spawn points: the entity plays "Blink" (else "Attack")
// while it is carried along blinkCurve from where it stood to the waypoint,
// its ghost trail on. Cutscenes call BlinkTo to move an entity with a blink.
//
// The destination (FindSpawnPoint) is searched from the generator's own
// choice onwards through its list, once round: a point is valid when it
// takes the entity, is not a Rotating point (a blink lands on the ground),
// lies within blinkDistanceTolerance on each axis (0: no
// limit), within minMaxDistance and, with symetricBlink, strictly on the
// other side of x = 0. With focusOnTarget and a living target, the first
// valid point no farther from the target than the entity (plus
// distanceFromTargetTolerance) is taken at once, else the valid point
// nearest the target; without focus the first valid point.
//
// One performance: StartProcess finds the destination ("End" after 0.5 s,
// or after 0.2 s without one) -> BlinkTo (it stops at once when the target
// stands on that waypoint) -> StartBlinking (pays, trail on, "Blink" sound,
// the pending "End" cancelled) -> every frame the mover is off and the entity
// placed on the curve over `duration` seconds of its own time (a duration of
// 0 lands in the first frame) -> stop. End puts the entity on the waypoint
// in its mover, faces its target, gives the mover and the trail back.
// Frozen entities stand still; at an own time scale of 0 the blink ends.
//
// Without a current wave generator there is no destination. BlinkingSkill
// below is the part every blink shares (BlinkSkillRozide.h is the other).

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Curve.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/actors/Skill.h"

namespace morvex {

class NavMap;
class NavPoint;
class SpawnPoint;
struct EntitySpawn;

// BlinkingSkill: what every blink shares: the distance rules, the curve, the
// trail it lights, the clip it plays and the placement along the curve. The
// trail's state before a blink is kept the first time only, so a chain of
// blinks gives back what the first one found. Animation events reach the
// skill only while it performs.
class BlinkingSkill : public Skill {
public:
    // authored -----------------------------------------------------------------
    engine::Vector2 minMaxDistance{0, 2};  // least and most 2D distance to the destination
    engine::Vector2 blinkDistanceTolerance{0, 2};  // largest x and y offsets; 0: no limit
    float distanceFromTargetTolerance = 0.1f;
    bool symetricBlink = false;  // the destination on the other side of x = 0
    bool focusOnTarget = true;
    bool avoidOccupiedWaypoint = false;  // the spawn point's own test decides occupancy

    // live -----------------------------------------------------------------------
    bool hadTrailEnabled = false;
    engine::Ref<NavMap> map;
    engine::Vector3 startPosition{0, 0, 0};
    engine::Ref<NavPoint> targetPoint;
    bool blinking = false;

    // authored -----------------------------------------------------------------
    engine::AnimationCurve blinkCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

    // live -----------------------------------------------------------------------
    float elapsedTime = 0;

    void OnAnimationEvent(Entity* source, std::string eventName) override;
    void CopyFrom(Skill& source) override;

    // true when one x is above 0 and the other below 0.
    static bool AreSymetricOnY(engine::Vector3 position1, engine::Vector3 position2);
    // Pays what was reserved; unless already blinking: the trail on with a
    // ghost at once, the "Blink" sound, the pending calls cancelled, and the
    // blink's clock from 0.
    void StartBlinking();
    // The per-frame step while performing.
    virtual void UpdateBlinking() {}
    void SpawnSmoke() {}

    static void Describe(engine::TypeBuilder<BlinkingSkill>& t);

protected:
    void OnFrame() override;

    // "Blink", or "Attack" for a controller without it.
    void AnimateBlink();
    void RestoreTrail();
    // The blend from startPosition to `to` by blinkCurve(elapsedTime /
    // duration), by 1 when the duration is 0 or less.
    engine::Vector3 Place(engine::Vector3 to) const;
    // The entity's frame time at its own time scale.
    float BlinkDeltaTime() const;
    // The mover's sideways shift.
    float Shift() const;

private:
    bool trailSaved_ = false;
};

class BlinkSkill : public BlinkingSkill {
public:
    // authored -----------------------------------------------------------------
    engine::Asset<engine::AudioClip> veruviAudioClip;
    bool isVeruvi = false;

    // live -----------------------------------------------------------------------
    bool oldSetTargetAngle = true;
    bool hasBlinkSucceeded = false;

    BlinkSkill();

    bool CanBePerformed() override;
    void StartProcess() override;
    void End(bool sendDoneEvent) override;
    void CopyFrom(Skill& source) override;

    // Starts a blink to the waypoint; public for the cutscenes' moves.
    void BlinkTo(NavPoint* waypoint);
    // A record of the entity's own template and variant, searched for.
    SpawnPoint* GetTargetSpawnPoint();
    SpawnPoint* FindSpawnPoint(EntitySpawn& spawn);
    void UpdateBlinking() override;
    void EndWithDone() { End(true); }

    static void Describe(engine::TypeBuilder<BlinkSkill>& t);

private:
    bool IsValid(SpawnPoint* point, EntitySpawn& spawn, engine::Vector3 from) const;
};

}  // namespace morvex
