// The item tables: what a record gives its item (levels with valued
// variables included), the records refused, the chaos spell's bag looked up
// once the tables are read, and the shipped sacrifices and chaos spell.

#include <gtest/gtest.h>

#include "game/progression/BuildUpgrades.h"
#include "game/progression/ChaosSpellUpgrade.h"
#include "game/progression/DamagesReceivedImprovement.h"
#include "game/progression/GameSpeedImprovement.h"
#include "game/progression/SkillActivationImprovement.h"
#include "game/progression/UpgradesList.h"
#include "game/progression/UpgradesTables.h"
#include "tests/support/TestWorld.h"

namespace morvex::test {
namespace {

// Ten records go in and four come out: ids 1, 2, 3 and 7. Each of the other six breaks a different
// rule and must leave its own error in the log, so a new faulty record here needs both its message
// added to the list below and the count kept at four.
TEST(UpgradesTables, RecordsBecomeItemsAndFaultyOnesAreRefused) {
    engine::test::TestWorld w;
    const char* table = R"({"items": [
      {"kind": "SacrificeUpgrade", "id": 1, "price": 10, "applyManually": true,
       "color": [1, 0.5, 0.25, 1], "glowColor": [0.5, 0.5, 1, 0.75],
       "levels": [{"price": 0, "duration": 8, "cooldown": 30}, {"price": 20, "duration": 9, "cooldown": 25}]},
      {"kind": "SpellUpgrade", "id": 2,
       "levels": [{"variables": [{"kind": "SkillActivationImprovement", "skillReference": "LightZoneSkill"}]}]},
      {"kind": "ChaosSpellUpgrade", "id": 3, "spells": [2, 99, 3]},
      {"kind": "OutfitUpgrade", "id": 4},
      {"kind": "SpellUpgrade"},
      {"kind": "SpellUpgrade", "id": 2},
      {"kind": "SpellUpgrade", "id": 5, "levels": [{"variables": [{"kind": "SkillActivationImprovement", "skillType": "Sideways"}]}]},
      {"kind": "SpellUpgrade", "id": 6, "levels": [{"variables": [{"kind": "LivesImprovement"}]}]},
      {"kind": "ImprovableUpgrade", "id": 7, "unlockable": false,
       "levels": [{"variables": [{"kind": "GameSpeedImprovement", "value": 0.5},
                                 {"kind": "DamagesReceivedImprovement", "gaugeName": "Mana", "value": 0.25}]}]},
      {"kind": "ImprovableUpgrade", "id": 8, "levels": [{"variables": [{"kind": "GameSpeedImprovement", "value": "fast"}]}]}
    ]})";
    // The text is handed over directly, with the path only naming it, so this test reads no
    // shipped table. The return value counts accepted records: 10 read minus 6 refused.
    EXPECT_EQ(UpgradesTables::ReadTable(table, "tables/items/Test.json"), 4);
    // This has to follow the reading: the chaos spell lists its spells by id, and the ids can only
    // be matched to items once those items are in the list.
    UpgradesTables::ResolveChaosSpells();
    // The messages are searched for anywhere in the log, so their order is not checked. The record
    // without an id is reported as id 0.
    for (const char* why : {"unknown kind \"OutfitUpgrade\"", "item id 0 is missing", "item id 2 is already listed",
                            "unknown skillType", "unknown level variable", "a value that is not a number"})
        EXPECT_TRUE(w.log.Contains(engine::LogLevel::Error, why)) << why;
    EXPECT_TRUE(w.log.Contains(engine::LogLevel::Warning, "no spell item 99"));
    // Item 3 does exist, but it is the chaos spell doing the looking, so its own id is turned down
    // with the same warning as the unknown 99.
    EXPECT_TRUE(w.log.Contains(engine::LogLevel::Warning, "no spell item 3")) << "not itself";

    // The cast gives null both for a missing item and for one of another class, so the assertion
    // below also proves that the record's kind chose the right class.
    auto* sacrifice = dynamic_cast<SacrificeUpgrade*>(UpgradesList::GetUpgrade(1));
    ASSERT_NE(sacrifice, nullptr);
    EXPECT_FLOAT_EQ(sacrifice->price, 10);
    EXPECT_TRUE(sacrifice->applyManually);
    EXPECT_EQ(sacrifice->color, engine::Color(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(sacrifice->glowColor, engine::Color(0.5f, 0.5f, 1, 0.75f));
    ASSERT_EQ(sacrifice->Count(), 2);
    EXPECT_FLOAT_EQ(sacrifice->improvements[1].price, 20);
    // The two levels hold durations 8 and 9 and cooldowns 30 and 25, so reading 8 and 30 shows
    // that the first level is in use and not the last.
    EXPECT_FLOAT_EQ(sacrifice->GetDuration(), 8) << "level 0 without a player";
    EXPECT_FLOAT_EQ(sacrifice->GetCooldown(), 30);

    // Two records claim id 2. The refused second one has no levels, so finding a level variable
    // here shows that the first record was kept.
    auto* spell = dynamic_cast<SpellUpgrade*>(UpgradesList::GetUpgrade(2));
    ASSERT_NE(spell, nullptr);
    const auto* activation = spell->GetCurrentImprovement()->GetVariable<SkillActivationImprovement>();
    ASSERT_NE(activation, nullptr);
    EXPECT_EQ(activation->skillReference, "LightZoneSkill");
    // The record leaves out skillType, which is accepted and gives Secondary; only an unrecognised
    // word, such as the "Sideways" of item 5, refuses the item.
    EXPECT_EQ(activation->skillType, Skill::Type::Secondary) << "the default";

    auto* chaos = dynamic_cast<ChaosSpellUpgrade*>(UpgradesList::GetUpgrade(3));
    ASSERT_NE(chaos, nullptr);
    // Of the listed ids 2, 99 and 3 only the first survives; the failed ones are dropped and leave
    // no empty entry behind.
    ASSERT_EQ(chaos->spells.size(), 1u);
    EXPECT_EQ(chaos->spells[0].get(), spell);
    EXPECT_EQ(UpgradesList::GetUpgrade(4), nullptr);

    auto* levelsOnly = dynamic_cast<ImprovableUpgrade*>(UpgradesList::GetUpgrade(7));
    ASSERT_NE(levelsOnly, nullptr);
    EXPECT_FALSE(levelsOnly->unlockable);
    const ImprovableUpgrade::Improvement* level = levelsOnly->GetCurrentImprovement();
    ASSERT_NE(level, nullptr);
    // Numbers sit in the level's values in the order of the record's variables, 0.5 then 0.25,
    // while GetVariable finds the variable itself by its class.
    ASSERT_EQ(level->values.size(), 2u);
    EXPECT_FLOAT_EQ(level->values[0].floatValue, 0.5f);
    EXPECT_FLOAT_EQ(level->values[1].floatValue, 0.25f);
    EXPECT_NE(level->GetVariable<GameSpeedImprovement>(), nullptr);
    const auto* damages = level->GetVariable<DamagesReceivedImprovement>();
    ASSERT_NE(damages, nullptr);
    EXPECT_EQ(damages->gaugeName, "Mana");
    // One value given as text is enough to refuse the whole item; it is not listed with that
    // variable left out.
    EXPECT_EQ(UpgradesList::GetUpgrade(8), nullptr);
}

TEST(UpgradesTables, TheShippedSacrificesAndChaosSpell) {
    engine::test::TestWorld w;
    // Both tables are loaded before the chaos spell is resolved. The sacrifices are counted
    // exactly, so shipping a third one means changing this number, while the spells may grow
    // freely.
    EXPECT_EQ(UpgradesTables::LoadTable("tables/items/Sacrifices"), 2);
    EXPECT_GE(UpgradesTables::LoadTable("tables/items/Spells"), 1);
    UpgradesTables::ResolveChaosSpells();
    for (int id : {420001, 420002}) {
        auto* sacrifice = dynamic_cast<SacrificeUpgrade*>(UpgradesList::GetUpgrade(id));
        ASSERT_NE(sacrifice, nullptr) << id;
        EXPECT_TRUE(sacrifice->applyManually) << "the sacrifice skill puts it on";
        EXPECT_GT(sacrifice->GetDuration(), 0) << id;
        EXPECT_GT(sacrifice->GetCooldown(), sacrifice->GetDuration()) << id;
        EXPECT_NE(sacrifice->color, engine::Color::White()) << id;
    }
    auto* chaos = dynamic_cast<ChaosSpellUpgrade*>(UpgradesList::GetUpgrade(410006));
    ASSERT_NE(chaos, nullptr);
    const auto* activation = chaos->GetCurrentImprovement()->GetVariable<SkillActivationImprovement>();
    ASSERT_NE(activation, nullptr);
    EXPECT_EQ(activation->skillReference, "ChaosSkill");
    // Only errors fail the shipped tables; a warning passes.
    for (const auto& line : w.log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace morvex::test
