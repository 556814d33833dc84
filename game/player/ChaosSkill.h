#pragma once
// ChaosSkill: gives the player another spell each time the secondary skill
// ends. From its start to its end it listens to its player's controls; it
// draws the spell items one by one from a shuffled bag (each once per pass,
// a new order each pass), puts the drawn one on the caster, takes the
// previous one off, and has the controls rebind their skills.
//
// The bag holds every spell item of the registry whose current level turns
// on a skill other than ChaosSkill; an item without a current level, or
// whose level turns on no skill, is left out. With an empty bag nothing is
// applied and the controls are left alone. The last drawn spell stays on
// the caster after the end. Main thread only.

#include <memory>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/actors/Skill.h"

namespace morvex {

class PlayerControls;
class SpellUpgrade;

class ChaosSkill : public Skill {
public:
    static constexpr const char* kTypeName = "ChaosSkill";

    ChaosSkill() { skillName = "Chaos"; }

    // live ----------------------------------------------------------------------
    std::vector<std::shared_ptr<SpellUpgrade>> spells;  // the candidates, registry order
    std::vector<std::shared_ptr<SpellUpgrade>> pool;    // not drawn yet in this pass
    std::shared_ptr<SpellUpgrade> currentSpell;         // on the caster now, or none

    // commands ------------------------------------------------------------------
    void SelectRandomSpell();
    void ApplySpell(SpellUpgrade* spell);
    void UnapplySpell(SpellUpgrade* spell);
    void OnEndSecondarySkill(Skill* skill);

    // skill -----------------------------------------------------------------------
    void StartProcess() override;
    void End(bool sendDoneEvent) override;

    static void Describe(engine::TypeBuilder<ChaosSkill>& t) { t.Base<Skill>(); }

private:
    // The controls of the player owning the caster, else the main player's.
    PlayerControls* Controls() const;
    void CollectSpells();
    void ListenToControls(bool listen);

    engine::Ref<PlayerControls> listened_;
};

}  // namespace morvex
