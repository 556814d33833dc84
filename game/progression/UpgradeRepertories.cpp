/*
 * Loads pages of spell items from JSON tables and adds them to the upgrades list. OnEnable fetches
 * the text of each table, ReadTable parses it, and the work goes down through ReadItem to
 * ReadVariable. A reader that refuses its input returns null and leaves the reason in `why`; the
 * first refusal drops the whole page, so a half-read one is not published.
 */
#include "game/progression/UpgradeRepertories.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "game/progression/BuildUpgrades.h"
#include "game/progression/SkillActivationImprovement.h"
#include "game/progression/UpgradesList.h"

namespace morvex {

namespace {

using Json = nlohmann::json;

// Pages already published, by table path, for as long as the registry holds them.
std::vector<std::string>& Loaded() {
    static std::vector<std::string> loaded;
    return loaded;
}
// The record has to be emptied along with the registry: a path left in it would keep OnEnable from
// adding its page again.
engine::StaticReset resetLoaded{"UpgradeRepertories", [] { Loaded().clear(); }};

bool ReadSkillType(const Json& value, Skill::Type& out) {
    // Checked first because get<std::string>() throws on a value of another JSON type.
    if (!value.is_string()) return false;
    for (const auto& entry : engine::EnumNames<Skill::Type>::values)
        if (value.get<std::string>() == entry.name) {
            out = entry.value;
            return true;
        }
    return false;
}

std::shared_ptr<ImprovementVariable> ReadVariable(const Json& j, std::string& why) {
    // value() throws on anything but an object, so other input gets an empty type here and is
    // refused as unknown.
    const std::string type = j.is_object() ? j.value("type", "") : "";
    if (type != "SkillActivationImprovement") {
        why = "unknown variable type \"" + type + "\"";
        return nullptr;
    }
    auto variable = std::make_shared<SkillActivationImprovement>();
    variable->skillReference = j.value("skillReference", "");
    if (variable->skillReference.empty()) {
        why = "a skill activation names no skill";
        return nullptr;
    }
    // A missing skillType keeps the default, Secondary; one that is present but unknown refuses
    // the variable.
    if (j.contains("skillType") && !ReadSkillType(j["skillType"], variable->skillType)) {
        why = "unknown skill type";
        return nullptr;
    }
    return variable;
}

std::shared_ptr<GroupUpgrade> ReadItem(const Json& j, std::string& why) {
    if (!j.is_object() || j.value("kind", "") != "SpellUpgrade") {
        why = "an item is a SpellUpgrade";
        return nullptr;
    }
    auto spell = std::make_shared<SpellUpgrade>();
    spell->id = j.value("id", 0);
    // 0 is also the default for a missing id, so an id written as 0 is refused the same way.
    if (spell->id == 0) {
        why = "an item has no id";
        return nullptr;
    }
    spell->price = j.value("price", 0.0f);
    // An item without improvements is accepted and simply has no levels, while a level that is
    // listed must have variables.
    const Json levels = j.value("improvements", Json::array());
    for (const Json& level : levels) {
        ImprovableUpgrade::Improvement improvement;
        improvement.price = level.value("price", 0.0f);
        const Json variables = level.value("variables", Json::array());
        if (variables.empty()) {
            why = "item " + std::to_string(spell->id) + ": a level without variables";
            return nullptr;
        }
        for (const Json& v : variables) {
            std::shared_ptr<ImprovementVariable> variable = ReadVariable(v, why);
            if (!variable) {
                // Puts the item in front of the inner reason, as in "item 7: unknown skill type".
                why = "item " + std::to_string(spell->id) + ": " + why;
                return nullptr;
            }
            improvement.variables.push_back(variable);
            // Both lists grow together, so a variable and its value share a slot; a missing
            // floatValue reads as 0.
            improvement.values.push_back({v.value("floatValue", 0.0f), nullptr});
        }
        spell->improvements.push_back(std::move(improvement));
    }
    return spell;
}

}  // namespace

std::shared_ptr<UpgradesRepertory> UpgradeRepertories::ReadTable(std::string_view text, const std::string& file) {
    // With exceptions turned off, malformed text comes back as a discarded value, which the check
    // below refuses.
    const Json j = Json::parse(text, nullptr, false);
    std::string why;
    auto page = std::make_shared<UpgradesRepertory>();
    if (j.is_discarded() || !j.is_object() || !j.contains("items") || !j["items"].is_array()) why = "a page is an object with its items";
    // An empty items array passes and gives a page without upgrades.
    if (why.empty())
        for (const Json& item : j["items"]) {
            std::shared_ptr<GroupUpgrade> read = ReadItem(item, why);
            if (!read) break;
            page->upgrades.push_back(read);
        }
    if (!why.empty()) {
        engine::Log::Error("Item table " + file + " refused: " + why);
        return nullptr;
    }
    return page;
}

void UpgradeRepertories::OnEnable() {
    for (const std::string& path : tables) {
        // Another component, or this one enabled before, may already have published the table;
        // adding it again would list its items twice.
        if (std::find(Loaded().begin(), Loaded().end(), path) != Loaded().end()) continue;
        std::string error;
        std::optional<std::string> text = engine::Content::ReadText(path + ".json", &error);
        if (!text) {
            engine::Log::Error("Item table " + path + " does not read: " + error);
            // One unreadable table does not stop the ones after it.
            continue;
        }
        if (std::shared_ptr<UpgradesRepertory> page = ReadTable(*text, path)) {
            UpgradesList::AddRepertory(page);
            // Recorded only after publishing, so a table that was unreadable or refused is tried
            // again at the next enable.
            Loaded().push_back(path);
        }
    }
}

}  // namespace morvex
