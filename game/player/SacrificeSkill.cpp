/*
 * Puts a sacrifice upgrade on the caster, counts its duration frame by frame and takes it off
 * again. The item is looked up afresh for each check and start, but once started the use works on
 * its own shared copy in applied_. The timer and the end both read that copy, so a build changed
 * halfway affects only the next use.
 */
#include "game/player/SacrificeSkill.h"

#include "engine/core/Object.h"
#include "game/actors/Entity.h"
#include "game/actors/EntityUpgrades.h"
#include "game/player/LightBeamSkill.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerSkillKinds.h"
#include "game/player/SpellsManager.h"
#include "game/progression/BuildUpgrades.h"

namespace morvex {

namespace {

// The main player's sacrifice slot when the roster's main player is in play.
const std::shared_ptr<SacrificeUpgrade>* MainPlayerSacrifice() {
    // A null return means that no roster player is in play, while a pointer to an empty slot means
    // that the player has no sacrifice. In the second case the skill's own sacrifice is not used
    // instead, and CanBePerformed refuses.
    if (!PlayerManager::HasInstance()) return nullptr;
    Player* main = PlayerManager::Instance()->mainPlayer.Get();
    if (!main || !main->entity) return nullptr;
    return &main->currentSacrifice;
}

}  // namespace

void SacrificeSkill::OnEnable() {
    engine::Object* caster = entity ? entity->GetObject() : GetObject();
    if (!repelSkill) repelSkill = caster->GetComponent<RepelSkill>();
    if (!lightBeamSkill) lightBeamSkill = caster->GetComponent<LightBeamSkill>();
    Skill::OnEnable();
}

SacrificeUpgrade* SacrificeSkill::currentSacrifice() const {
    if (const auto* slot = MainPlayerSacrifice()) return slot->get();
    return sacrifice.get();
}

bool SacrificeSkill::CanBePerformed() {
    if (!currentSacrifice()) return false;
    return Skill::CanBePerformed();
}

void SacrificeSkill::StartProcess() {
    Skill::StartProcess();
    const auto* slot = MainPlayerSacrifice();
    // Copying the shared pointer keeps the item alive until End, even if the build slot lets go of
    // it.
    applied_ = slot ? *slot : sacrifice;
    SacrificeUpgrade* item = applied_.get();
    if (!item) return;
    Entity* e = entity.Get();
    if (e && e->upgrades) e->upgrades->Add(item, 0);
    if (SpellsManager::HasInstance()) SpellsManager::Instance()->ActivateSacrificeEffect(item, e);
    coolDown = item->GetCooldown();
    // An earlier count must not go on beside the new one, as both would add to elapsedTime.
    StopRoutine(sacrificeRoutine);
    sacrificeRoutine = StartRoutine(CountDuration());
}

engine::Routine SacrificeSkill::CountDuration() {
    const float length = applied_ ? applied_->GetDuration() : 0;
    elapsedTime = 0;
    for (;;) {
        co_await engine::EndOfFrame{};
        // Tested before the frame's time is added. With a length of 1 and frames of 0.4, the sum
        // reaches 1.2 in the third frame and the use ends in the fourth; a length of 0 ends at the
        // first frame's end.
        if (elapsedTime >= length) {
            End(true);
            co_return;
        }
        // Play time only, and the caster's own slowing does not stretch it.
        if (Entity* e = entity.Get()) elapsedTime += e->DeltaTime(true, false);
    }
}

void SacrificeSkill::End(bool sendDoneEvent) {
    if (isPerforming()) {
        StopRoutine(sacrificeRoutine);
        // Moving the pointer out empties applied_, so a second End finds nothing to take off,
        // while the local copy keeps the item alive through both calls below.
        if (std::shared_ptr<SacrificeUpgrade> item = std::move(applied_)) {
            Entity* e = entity.Get();
            if (SpellsManager::HasInstance()) SpellsManager::Instance()->DeactivateSacrificeEffect(item.get(), e);
            if (e && e->upgrades) e->upgrades->Remove(item.get());
        }
    }
    Skill::End(sendDoneEvent);
}

}  // namespace morvex
