#pragma once
// UpgradeRepertories: the scene component that brings the item pages of the
// content into the registry (UpgradesList). When enabled it reads each page
// table it names (tables/items/<Page>.json) and publishes the page and its
// items, each page once while the registry's statics live. So far a table
// holds spell items whose levels turn skills on:
//
//   {"id": 410000, "items": [
//     {"kind": "SpellUpgrade", "id": 410001, "price": 0,
//      "improvements": [{"price": 0, "variables": [
//        {"type": "SkillActivationImprovement", "skillReference": "LightExplosionSkill",
//         "skillType": "Secondary"}]}]}]}
//
// A table that does not read (bad JSON, an item without an id or of an
// unknown kind, an unknown variable, a level without variables) is refused
// whole with an error line naming the file.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "game/progression/UpgradesRepertory.h"

namespace morvex {

class UpgradeRepertories : public engine::Component {
public:
    std::vector<std::string> tables;  // content paths without ".json"

    // The page a table's text describes, or none (an error line says why).
    static std::shared_ptr<UpgradesRepertory> ReadTable(std::string_view text, const std::string& file);

    static void Describe(engine::TypeBuilder<UpgradeRepertories>& t) { t.Field("tables", &UpgradeRepertories::tables); }

protected:
    void OnEnable() override;
};

}  // namespace morvex
