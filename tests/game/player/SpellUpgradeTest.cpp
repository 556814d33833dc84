// A spell item on the player's entity: its current level follows the main
// player's level, applying it turns on the skill it names in its slot, and
// removing it turns that skill off again, variables undone in reverse.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/actors/MeleeAttackSkill.h"
#include "game/progression/BuildUpgrades.h"
#include "game/progression/SkillActivationImprovement.h"
#include "tests/game/player/PlayerWorld.h"

namespace morvex::test {
namespace {

std::shared_ptr<SkillActivationImprovement> Activation(std::string reference, Skill::Type type) {
    auto variable = std::make_shared<SkillActivationImprovement>();
    variable->skillReference = std::move(reference);
    variable->skillType = type;
    return variable;
}

// Writes what it is asked into a shared journal.
struct JournalVariable : ImprovementVariable {
    std::vector<std::string>* journal = nullptr;
    std::string name;
    void ApplyToEntity(GroupUpgrade*, Entity*, const ImprovementValue& value) override {
        journal->push_back("+" + name + std::to_string(static_cast<int>(value.floatValue)));
    }
    void UnapplyFromEntity(GroupUpgrade*, Entity*, const ImprovementValue& value) override {
        journal->push_back("-" + name + std::to_string(static_cast<int>(value.floatValue)));
    }
};

struct SpellWorld : PlayerWorld {
    Entity* entity = SpawnMain();
    MeleeAttackSkill* melee = entity->GetObject()->AddComponent<MeleeAttackSkill>();
    Skill* plain = entity->GetObject()->AddComponent<Skill>();
    SpellUpgrade spell;

    SpellWorld() {
        spell.id = 11001;
        plain->SetEnabled(false);
        melee->type = Skill::Type::Primary;
        spell.improvements.resize(2);
        spell.improvements[0].variables = {Activation("Skill", Skill::Type::Secondary)};
        spell.improvements[1].variables = {Activation("Skill", Skill::Type::Special)};
    }
};

TEST(SpellUpgrade, AppliesTheNamedSkillOfTheCurrentLevelAndTakesItOffAgain) {
    struct Case {
        int level;
        Skill::Type applied;
    };
    // A level past the last reads the last.
    for (Case c : {Case{0, Skill::Type::Secondary}, Case{1, Skill::Type::Special}, Case{5, Skill::Type::Special}}) {
        SCOPED_TRACE(c.level);
        SpellWorld w;
        // The level the main player's record keeps.
        w.Main()->data = std::make_shared<ProfileData>();
        w.Main()->data->GetUpgradeData(w.spell.id).level = c.level;
        ASSERT_NE(w.spell.GetCurrentImprovement(), nullptr);
        EXPECT_EQ(w.spell.GetCurrentImprovement()->GetVariable<SkillActivationImprovement>()->skillReference, "Skill");

        w.spell.ApplyToEntity(w.entity);
        // The exact class is meant: the melee skill, a Skill too, is left alone.
        EXPECT_EQ(w.plain->type, c.applied);
        EXPECT_TRUE(w.plain->IsEnabled());
        EXPECT_EQ(w.melee->type, Skill::Type::Primary);

        w.spell.UnapplyFromEntity(w.entity);
        EXPECT_EQ(w.plain->type, Skill::Type::Unactive);
        EXPECT_FALSE(w.plain->IsEnabled());
        EXPECT_TRUE(w.melee->IsEnabled());
    }
}

TEST(SpellUpgrade, WithoutLevelsOrAMatchingSkillNothingChanges) {
    SpellWorld w;
    SpellUpgrade bare;
    EXPECT_EQ(bare.GetCurrentImprovement(), nullptr);
    bare.ApplyToEntity(w.entity);  // no levels: no effect, no fault

    // A name no type carries, and one whose class the entity lacks.
    for (const char* reference : {"NoSuchSkill", "DashAttackSkill", ""}) {
        SCOPED_TRACE(reference);
        w.spell.improvements[0].variables = {Activation(reference, Skill::Type::Secondary)};
        w.spell.ApplyToEntity(w.entity);
        EXPECT_EQ(w.plain->type, Skill::Type::Unactive);
        EXPECT_FALSE(w.plain->IsEnabled());
        EXPECT_EQ(w.melee->type, Skill::Type::Primary);
    }
    w.spell.ApplyToEntity(nullptr);
    w.spell.UnapplyFromEntity(nullptr);
}

TEST(SpellUpgrade, VariablesApplyInOrderWithTheirValuesAndUndoInReverse) {
    SpellWorld w;
    std::vector<std::string> journal;
    auto a = std::make_shared<JournalVariable>();
    auto b = std::make_shared<JournalVariable>();
    a->journal = b->journal = &journal;
    a->name = "a";
    b->name = "b";
    // An empty slot is skipped; a variable without its value slot gets 0.
    w.spell.improvements[0].variables = {a, nullptr, b};
    w.spell.improvements[0].values = {{3, {}}, {9, {}}};
    w.spell.ApplyToEntity(w.entity);
    w.spell.UnapplyFromEntity(w.entity);
    EXPECT_EQ(journal, (std::vector<std::string>{"+a3", "+b0", "-b0", "-a3"}));
    EXPECT_EQ(w.spell.improvements[0].GetVariable<SkillActivationImprovement>(), nullptr);
}

TEST(SpellUpgrade, WithoutARosterTheLevelIsTheFirst) {
    SpellUpgrade spell;
    spell.improvements.resize(3);
    EXPECT_EQ(spell.GetLevel(), 0);
    EXPECT_EQ(spell.GetCurrentImprovement(), &spell.improvements[0]);
}

}  // namespace
}  // namespace morvex::test
