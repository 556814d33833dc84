#pragma once
// UpgradesTables: reads the item tables of the content ("tables/items/<page>")
// into the item registry (UpgradesList) when it wakes. A component of the
// "Game" scene; each path of `tables` names one file:
//
//   { "items": [ { "kind": "SacrificeUpgrade", "id": 420001, "price": 150,
//                  "color": [r, g, b, a], "glowColor": [r, g, b, a],
//                  "levels": [ { "price": 0, "duration": 8, "cooldown": 30,
//                                "variables": [ { "kind": "SkillActivationImprovement",
//                                                 "skillReference": "ChaosSkill",
//                                                 "skillType": "Secondary" } ] } ] } ] }
//
// Kinds: SpellUpgrade, ChaosSpellUpgrade (with "spells": the ids of the
// spells in its bag, looked up once every table is read), SacrificeUpgrade,
// TaleUpgrade (a memory) and ImprovableUpgrade (an item that is only its
// levels). Level variables: SkillActivationImprovement, GameSpeedImprovement
// and DamagesReceivedImprovement (with "gaugeName"), each with an optional
// numeric "value" (0 when absent).
// A record of another kind, without an id, or with an id already listed is
// refused with a log line naming the file, and the rest of the table is read.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Type.h"

namespace morvex {

class UpgradesTables : public engine::Component {
public:
    std::vector<std::string> tables;  // content paths, ".json" optional

    // Reads one table's text into the registry; the number of items added.
    // `file` names the table in log lines.
    static int ReadTable(std::string_view text, const std::string& file);
    // The same from a content path.
    static int LoadTable(const std::string& path);
    // Fills every chaos spell's bag from the ids its record listed.
    static void ResolveChaosSpells();

    static void Describe(engine::TypeBuilder<UpgradesTables>& t);

protected:
    void OnWake() override;
};

}  // namespace morvex
