// The chaos skill: the bag of spell items it draws from, a new spell on the
// caster at each end of the secondary skill, the controls rebinding, and
// what stays once it ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/core/GameManager.h"
#include "game/player/ChaosSkill.h"
#include "game/player/PlayerControls.h"
#include "game/progression/ChaosSpellUpgrade.h"
#include "game/progression/BuildUpgrades.h"
#include "game/progression/SkillActivationImprovement.h"
#include "game/progression/UpgradesList.h"
#include "tests/game/player/PlayerWorld.h"

namespace morvex::test {
namespace {

// Three spell skills, each of its own class as a spell level names it.
struct SpellA : Skill {};
struct SpellB : Skill {};
struct SpellC : Skill {};

struct ChaosWorld : PlayerWorld {
    Entity* entity = nullptr;
    PlayerControls* controls = nullptr;
    ChaosSkill* chaos = nullptr;
    std::vector<Skill*> spellSkills;

    ChaosWorld() {
        engine::RegisterType<SpellA>("ChaosTest.SpellA");
        engine::RegisterType<SpellB>("ChaosTest.SpellB");
        engine::RegisterType<SpellC>("ChaosTest.SpellC");
        entity = SpawnMain();
        engine::Object* e = entity->GetObject();
        chaos = e->AddComponent<ChaosSkill>();
        chaos->coolDown = 0;
        chaos->maxDuration = 0;
        for (Skill* s : std::initializer_list<Skill*>{e->AddComponent<SpellA>(), e->AddComponent<SpellB>(), e->AddComponent<SpellC>()}) {
            s->SetEnabled(false);
            spellSkills.push_back(s);
        }
        engine::Object* o = world.CreateObject("Controls");
        controls = o->AddComponent<PlayerControls>();
        controls->player = Main();
        Main()->controls = controls;
        game->mechanics = controls;
    }
    // A spell item whose one level turns on the skill of type `reference`.
    std::shared_ptr<SpellUpgrade> Spell(int id, const std::string& reference) {
        auto item = std::make_shared<SpellUpgrade>();
        item->id = id;
        auto activation = std::make_shared<SkillActivationImprovement>();
        activation->skillReference = reference;
        item->improvements.resize(1);
        item->improvements[0].variables = {activation};
        UpgradesList::Add(item);
        return item;
    }
    void ThreeSpellsAndOthers() {
        Spell(410001, "ChaosTest.SpellA");
        Spell(410006, ChaosSkill::kTypeName);  // the chaos item itself
        Spell(410002, "ChaosTest.SpellB");
        auto noLevel = std::make_shared<SpellUpgrade>();  // nothing to turn on
        noLevel->id = 410007;
        UpgradesList::Add(noLevel);
        auto noActivation = std::make_shared<SpellUpgrade>();
        noActivation->id = 410008;
        noActivation->improvements.resize(1);
        UpgradesList::Add(noActivation);
        Spell(410003, "ChaosTest.SpellC");
    }
    // The one spell skill turned on as Secondary, by index; -1 for none, -2 for several.
    int OnSkill() const {
        int found = -1;
        for (size_t i = 0; i < spellSkills.size(); ++i) {
            Skill* s = spellSkills[i];
            if (!s->IsEnabled() || s->type != Skill::Type::Secondary) continue;
            found = found == -1 ? static_cast<int>(i) : -2;
        }
        return found;
    }
    void EndSecondary() { controls->onEndSecondarySkill.Invoke(controls->secondarySkill.Get()); }
};

// The start and the next five ends give two passes over A, B and C, each
// spell once per pass; the chaos item and the items without a skill to turn
// on stay out. Each draw is bound by the controls.
TEST(ChaosSkill, DrawsEachSpellOncePerPassAndTheControlsBindIt) {
    ChaosWorld w;
    w.ThreeSpellsAndOthers();
    ASSERT_TRUE(w.chaos->Perform(false));
    ASSERT_EQ(w.chaos->spells.size(), 3u);
    std::vector<int> draws;
    for (int i = 0; i < 6; ++i) {
        if (i > 0) w.EndSecondary();
        const int on = w.OnSkill();
        ASSERT_GE(on, 0) << "draw " << i;
        EXPECT_EQ(w.controls->secondarySkill.Get(), w.spellSkills[static_cast<size_t>(on)]) << "draw " << i;
        EXPECT_EQ(w.chaos->currentSpell->id, 410001 + on);
        draws.push_back(on);
    }
    for (int pass = 0; pass < 2; ++pass) {
        std::set<int> seen(draws.begin() + pass * 3, draws.begin() + pass * 3 + 3);
        EXPECT_EQ(seen, (std::set<int>{0, 1, 2})) << "pass " << pass;
    }
}

// With no spell but the chaos item nothing is put on and the controls keep
// their binding.
TEST(ChaosSkill, WithoutOtherSpellsNothingIsAppliedNorRefreshed) {
    ChaosWorld w;
    w.Spell(410006, ChaosSkill::kTypeName);
    w.spellSkills[0]->type = Skill::Type::Secondary;
    w.spellSkills[0]->SetEnabled(true);  // bound only if the controls refresh
    ASSERT_TRUE(w.chaos->Perform(false));
    w.EndSecondary();
    EXPECT_EQ(w.chaos->currentSpell, nullptr);
    EXPECT_EQ(w.controls->secondarySkill.Get(), nullptr);
}

// Ending the chaos stops the draws; the last spell stays on.
TEST(ChaosSkill, EndingKeepsTheLastSpell) {
    ChaosWorld w;
    w.ThreeSpellsAndOthers();
    ASSERT_TRUE(w.chaos->Perform(false));
    w.EndSecondary();
    const int last = w.OnSkill();
    ASSERT_GE(last, 0);
    std::shared_ptr<SpellUpgrade> kept = w.chaos->currentSpell;
    w.chaos->Stop();
    for (int i = 0; i < 4; ++i) w.EndSecondary();
    EXPECT_EQ(w.OnSkill(), last);
    EXPECT_EQ(w.chaos->currentSpell, kept);
}

// The chaos item applied and taken off three times brings each of its three
// spells once, the fourth application starts a new pass; a death takes the
// chaos off; with an empty bag the current spell stays.
TEST(ChaosSpellUpgrade, EachApplicationBringsTheNextSpellOfTheBag) {
    ChaosWorld w;
    ChaosSpellUpgrade chaos;
    chaos.spells = {w.Spell(410001, "ChaosTest.SpellA"), w.Spell(410002, "ChaosTest.SpellB"), w.Spell(410003, "ChaosTest.SpellC")};
    std::vector<int> brought;
    for (int i = 0; i < 4; ++i) {
        chaos.ApplyToEntity(w.entity);
        brought.push_back(w.OnSkill());
        chaos.UnapplyFromEntity(w.entity);
        EXPECT_EQ(w.OnSkill(), -1) << "taken off " << i;
    }
    EXPECT_EQ(std::set<int>(brought.begin(), brought.begin() + 3), (std::set<int>{0, 1, 2}));
    EXPECT_GE(brought[3], 0);
    EXPECT_EQ(chaos.pool.size(), 1u) << "the second pass has begun";

    chaos.ApplyToEntity(w.entity);
    ASSERT_GE(w.OnSkill(), 0);
    w.entity->Die(false);
    EXPECT_EQ(w.OnSkill(), -1) << "the death takes it off";

    ChaosSpellUpgrade empty;
    empty.currentSpell = chaos.spells[1];
    empty.SelectRandomSpell();
    EXPECT_EQ(empty.currentSpell, chaos.spells[1]);
}

}  // namespace
}  // namespace morvex::test
