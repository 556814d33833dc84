#pragma once
// SqueezeAttackSkill: a monster jumps on its target, locks it and squeezes it
// with damage over time. The victim answers with its grab button (its
// EventSkill): each tap hits the squeezer with damagePerEvent, whose gauge
// tapsNeeded taps empty, and the emptied darkness gauge hides the button.
// A second squeezer landing on a held victim merges into the first one,
// which grows (stack, scale), and vanishes; one landing on a victim a
// constrainer's bullet holds (LaunchConstrainerBulletsSkill) just vanishes.
//
//   start: "Attack", 2 s to reach "UseResourcesEvent" (no maxDuration) ->
//   "JumpEvent" (hasJumped) -> "UseResourcesEvent": on the victim, the
//   squeezing routine -> released by the taps, by a hurt, death or despawn of
//   the squeezer, or by any other end while it holds the victim (CancelSqueeze);
//   a victim that despawns ends it.
// A merged squeezer (dontCancelSqueeze) never frees the victim.

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/actors/Damage.h"
#include "game/actors/MeleeAttackSkill.h"

namespace morvex {

class EventSkill;
class GaugeManager;

class SqueezeAttackSkill : public MeleeAttackSkill {
public:
    // authored -------------------------------------------------------------------
    Damage damagePerEvent;  // on the squeezer at each tap; its gauge is the one the taps drain
    Damage damageOverTime;  // on the victim at each squeeze step, times stack
    float squeezeDamageInterval = 1;
    int tapsNeeded = 10;
    engine::Ref<CameraShake> cameraShake;  // when the grip breaks

    // live -------------------------------------------------------------------------
    int stack = 0;
    engine::Ref<EventSkill> eventSkill;
    engine::Ref<Entity> victim;  // the target held since the jump landed
    bool hasJumped = false;
    bool dontCancelSqueeze = false;

    SqueezeAttackSkill() { skillName = "Squeeze Attack"; }

    void StartProcess() override;
    void OnAnimationEvent(Entity* source, std::string eventName) override;
    void End(bool sendDoneEvent) override;
    void OnEntityIsHurt(Entity* source, float damages) override;
    void OnEntityDies(Entity* source) override;
    void ReceiveEvent(Skill* source) override;
    engine::Vector3 GetEventPosition() override;
    float Progress() override;
    void CopyFrom(Skill& source) override;

    // Unlocks a held victim with the grip-break shake and hides its grab button.
    void CancelSqueeze();
    void OnDarknessUpdate(GaugeManager* gauge);

    static void Describe(engine::TypeBuilder<SqueezeAttackSkill>& t);
    // Refuses tapsNeeded below 1 and a drained gauge the entity lacks.
    void CheckContent(const engine::ContentErrorSink& error) const;

private:
    void EndWithDone() { End(true); }
    void ListenToDarkness(bool listen);
    bool HoldsEventSkill() const;
    bool VictimPresent() const;
    void Hold(Entity* target);
    void OnVictimGone(Entity* source);
    engine::Routine Squeezing();
};

}  // namespace morvex
