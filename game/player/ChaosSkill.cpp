/*
 * Rotates the caster through random spells. StartProcess gathers the candidates, subscribes to the
 * controls and draws the first spell; from then on each onEndSecondarySkill leads back to
 * SelectRandomSpell until End unsubscribes. `spells` stays fixed during a run while `pool` shrinks
 * with each draw.
 */
#include "game/player/ChaosSkill.h"

#include "engine/core/Object.h"
#include "game/actors/Entity.h"
#include "game/core/GameManager.h"
#include "game/core/ListExtension.h"
#include "game/player/Player.h"
#include "game/player/PlayerControls.h"
#include "game/player/PlayerManager.h"
#include "game/progression/BuildUpgrades.h"
#include "game/progression/SkillActivationImprovement.h"
#include "game/progression/UpgradesList.h"

namespace morvex {

PlayerControls* ChaosSkill::Controls() const {
    if (Player* owner = PlayerManager::FindPlayerWithEntity(entity.Get()))
        if (PlayerControls* controls = owner->controls.Get()) return controls;
    return GameManager::HasInstance() ? GameManager::Instance()->mechanics.Get() : nullptr;
}

void ChaosSkill::StartProcess() {
    Skill::StartProcess();
    CollectSpells();
    ListenToControls(true);
    SelectRandomSpell();
}

void ChaosSkill::CollectSpells() {
    spells.clear();
    pool.clear();
    for (const auto& item : UpgradesList::Upgrades) {
        auto spell = std::dynamic_pointer_cast<SpellUpgrade>(item);
        if (!spell) continue;
        // An item whose level names no skill has nothing to give: left out.
        const ImprovableUpgrade::Improvement* level = spell->GetCurrentImprovement();
        const auto* activation = level ? level->GetVariable<SkillActivationImprovement>() : nullptr;
        // Leaving out this skill's own name keeps a draw from turning on ChaosSkill again.
        if (!activation || activation->skillReference.empty() || activation->skillReference == kTypeName) continue;
        spells.push_back(std::move(spell));
    }
}

// Unsubscribes first, so repeated calls never stack handlers. `listened_` is used because
// Controls() may give another object by then.
void ChaosSkill::ListenToControls(bool listen) {
    if (PlayerControls* old = listened_.Get()) old->onEndSecondarySkill.Remove(this, &ChaosSkill::OnEndSecondarySkill);
    listened_ = nullptr;
    if (!listen) return;
    if (PlayerControls* controls = Controls()) {
        controls->onEndSecondarySkill.Add(this, &ChaosSkill::OnEndSecondarySkill);
        listened_ = controls;
    }
}

void ChaosSkill::OnEndSecondarySkill(Skill*) { SelectRandomSpell(); }

void ChaosSkill::SelectRandomSpell() {
    // With three candidates the fourth draw refills the bag, so the last spell of one pass can
    // come first in the next.
    if (pool.empty()) {
        pool = spells;
        ListExtension::Shuffle(pool);
    }
    if (currentSpell) UnapplySpell(currentSpell.get());
    if (pool.empty()) return;
    currentSpell = pool.front();
    pool.erase(pool.begin());
    ApplySpell(currentSpell.get());
    // Must follow ApplySpell, so that the controls read the caster with its new spell.
    if (PlayerControls* controls = Controls()) {
        controls->UpdateSkillFromEntity();
        controls->EnableAll(0, false);
    }
}

void ChaosSkill::ApplySpell(SpellUpgrade* spell) {
    if (spell && entity) spell->ApplyToEntity(entity.Get());
}

void ChaosSkill::UnapplySpell(SpellUpgrade* spell) {
    if (spell && entity) spell->UnapplyFromEntity(entity.Get());
}

// `currentSpell` is kept, so the first draw of a later start can take it off.
void ChaosSkill::End(bool sendDoneEvent) {
    Skill::End(sendDoneEvent);
    ListenToControls(false);
}

}  // namespace morvex
