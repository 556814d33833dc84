#pragma once
// GetInvincibleSkill: keeps its entity's health full for `duration` seconds.
// Its start pays, switches the body's self glow on and hears every update of
// the health gauge, which it answers by writing the gauge's maximum straight
// back (no event, no fact): a hit neither lowers the health nor empties it.
// A "Stop" `duration` later ends it; the end stops hearing the gauge and
// switches the glow off.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/actors/Skill.h"

namespace morvex {

class GaugeManager;

class GetInvincibleSkill : public Skill {
public:
    engine::Color glowColor = engine::Color::White();  // not used by the skill

    GetInvincibleSkill() { skillName = "Get Invincible"; }

    void StartProcess() override;
    void End(bool sendDoneEvent) override;
    void CopyFrom(Skill& source) override;
    void OnEntityHealthChange(GaugeManager* gauge, float previousAmount);

    static void Describe(engine::TypeBuilder<GetInvincibleSkill>& t);

private:
    void SetGlow(bool on);

    engine::Ref<GaugeManager> heardHealth_;
};

}  // namespace morvex
