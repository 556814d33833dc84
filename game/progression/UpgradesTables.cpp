/*
 * Turns JSON item tables into registered items in two passes. OnWake loads every listed path
 * first; each record goes through ReadItem, which builds the object with MakeKind and its levels
 * with ReadVariables, and joins the registry once it is complete. A chaos spell may name spells
 * from a table not read yet, so its ids wait in pendingBags until ResolveChaosSpells turns them
 * into pointers. A refused record leaves its reason in `why`, which ReadTable logs before it goes
 * on. Code that calls ReadTable or LoadTable directly must call ResolveChaosSpells afterwards, or
 * the bags stay unfilled.
 */
#include "game/progression/UpgradesTables.h"

#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "game/progression/BuildUpgrades.h"
#include "game/progression/ChaosSpellUpgrade.h"
#include "game/progression/DamagesReceivedImprovement.h"
#include "game/progression/GameSpeedImprovement.h"
#include "game/progression/SkillActivationImprovement.h"
#include "game/progression/TaleUpgrade.h"
#include "game/progression/UpgradesList.h"

namespace morvex {

namespace {

using nlohmann::json;

// The ids each chaos spell's record listed, until every table is read.
std::map<ChaosSpellUpgrade*, std::vector<int>> pendingBags;
// The keys are raw pointers that own nothing, so the map has to be emptied when the registry drops
// its items; a key left behind could point at a destroyed object.
engine::StaticReset resetPendingBags{"UpgradesTables.pendingBags", [] { pendingBags.clear(); }};

// All or nothing: only an array of exactly four numbers counts. [1, 0, 0] without an alpha, or one
// string among the four, gives the fallback without a log line, and the item is still accepted.
engine::Color ReadColor(const json& record, const char* key, engine::Color fallback) {
    auto it = record.find(key);
    if (it == record.end() || !it->is_array() || it->size() != 4) return fallback;
    for (const json& v : *it)
        if (!v.is_number()) return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
}

// The spelling must match an enum name exactly, case included. `out` is written only on a match,
// so a failed call leaves the caller's default in place.
bool ReadSkillType(const std::string& name, Skill::Type& out) {
    for (const auto& entry : engine::EnumNames<Skill::Type>::values)
        if (name == entry.name) {
            out = entry.value;
            return true;
        }
    return false;
}

// One level variable of the kinds a table may name; none (with `why`) otherwise.
std::shared_ptr<ImprovementVariable> ReadVariable(const json& v, std::string& why) {
    // Anything but an object gets an empty kind and ends at "unknown level variable"; calling
    // value() on it would throw instead.
    const std::string kind = v.is_object() ? v.value("kind", "") : "";
    if (kind == "SkillActivationImprovement") {
        auto activation = std::make_shared<SkillActivationImprovement>();
        activation->skillReference = v.value("skillReference", "");
        // An absent skillType keeps the default of the improvement; only one that is present and
        // unknown refuses the variable.
        if (v.contains("skillType") && !ReadSkillType(v.value("skillType", ""), activation->skillType)) {
            why = "unknown skillType";
            return nullptr;
        }
        return activation;
    }
    if (kind == "GameSpeedImprovement") return std::make_shared<GameSpeedImprovement>();
    if (kind == "DamagesReceivedImprovement") {
        auto damages = std::make_shared<DamagesReceivedImprovement>();
        damages->gaugeName = v.value("gaugeName", "");
        return damages;
    }
    why = "unknown level variable";
    return nullptr;
}

// A level's variables, each with its "value"; false (with `why`) for one that cannot be read.
bool ReadVariables(const json& level, ImprovableUpgrade::Improvement& out, std::string& why) {
    // A level without "variables" yields an empty list here, so it is accepted as a level that has
    // none.
    for (const json& v : level.value("variables", json::array())) {
        std::shared_ptr<ImprovementVariable> variable = ReadVariable(v, why);
        if (!variable) return false;
        const json& value = v.value("value", json(0));
        if (!value.is_number()) {
            why = "a value that is not a number";
            return false;
        }
        // `variables` and `values` are parallel lists: entry i of one belongs to entry i of the
        // other. Both pushes come after all the checks so that the lists cannot differ in length.
        out.variables.push_back(std::move(variable));
        out.values.push_back(ImprovementValue{value.get<float>(), {}});
    }
    return true;
}

// A new kind needs a line here. Fields that only one kind has are filled later, by a dynamic_cast
// on the result.
std::shared_ptr<ImprovableUpgrade> MakeKind(const std::string& kind) {
    if (kind == "SpellUpgrade") return std::make_shared<SpellUpgrade>();
    if (kind == "ChaosSpellUpgrade") return std::make_shared<ChaosSpellUpgrade>();
    if (kind == "SacrificeUpgrade") return std::make_shared<SacrificeUpgrade>();
    if (kind == "TaleUpgrade") return std::make_shared<TaleUpgrade>();
    if (kind == "ImprovableUpgrade") return std::make_shared<ImprovableUpgrade>();
    return nullptr;
}

// One record as an item, or none with `why` set.
std::shared_ptr<ImprovableUpgrade> ReadItem(const json& record, std::string& why) {
    if (!record.is_object()) {
        why = "not an object";
        return nullptr;
    }
    std::shared_ptr<ImprovableUpgrade> item = MakeKind(record.value("kind", ""));
    if (!item) {
        why = "unknown kind \"" + record.value("kind", "") + "\"";
        return nullptr;
    }
    item->id = record.value("id", 0);
    // 0 stands for a missing id, so no item can use it. The lookup also sees earlier records of
    // the same table, because ReadTable adds each item before it reads the next: of two records
    // with id 410001 the first stays.
    if (item->id == 0 || UpgradesList::GetUpgrade(item->id)) {
        why = "item id " + std::to_string(item->id) + (item->id == 0 ? " is missing" : " is already listed");
        return nullptr;
    }
    item->price = record.value("price", 0.0f);
    item->unlockable = record.value("unlockable", true);
    item->applyManually = record.value("applyManually", false);
    item->color = ReadColor(record, "color", engine::Color::White());
    for (const json& level : record.value("levels", json::array())) {
        // The reference points into the vector and holds only until the next emplace_back, which
        // is why it is taken anew for each level.
        ImprovableUpgrade::Improvement& out = item->improvements.emplace_back();
        out.price = level.value("price", 0.0f);
        out.duration = level.value("duration", 0.0f);
        out.cooldown = level.value("cooldown", 0.0f);
        // One unreadable variable drops the whole item, levels already read included. Nothing has
        // been registered by then, so nothing has to be undone.
        if (!ReadVariables(level, out, why)) return nullptr;
    }
    // This duration and cooldown come from the record itself and are separate from those of its
    // levels.
    if (auto* sacrifice = dynamic_cast<SacrificeUpgrade*>(item.get())) {
        sacrifice->glowColor = ReadColor(record, "glowColor", engine::Color::White());
        sacrifice->duration = record.value("duration", 0.0f);
        sacrifice->cooldown = record.value("cooldown", 0.0f);
    }
    return item;
}

}  // namespace

int UpgradesTables::ReadTable(std::string_view text, const std::string& file) {
    // The last argument turns parse exceptions off: broken text gives a discarded value, which the
    // next test catches.
    json table = json::parse(text, nullptr, false);
    // The order of the tests matters: table["items"] throws on an array and would insert a null
    // entry into an object without that key. A refused table returns 0, just as an empty one does.
    if (table.is_discarded() || !table.is_object() || !table.contains("items") || !table["items"].is_array()) {
        engine::Log::Error("Item table \"" + file + "\" refused: not an object with a list of items");
        return 0;
    }
    int added = 0;
    for (const json& record : table["items"]) {
        std::string why;
        std::shared_ptr<ImprovableUpgrade> item = ReadItem(record, why);
        if (!item) {
            engine::Log::Error("Item table \"" + file + "\": record refused: " + why);
            continue;
        }
        // This must come before the move below, which leaves `item` empty. The object itself does
        // not move, so the raw pointer stays good while the registry holds it.
        if (auto* chaos = dynamic_cast<ChaosSpellUpgrade*>(item.get()))
            pendingBags[chaos] = record.value("spells", std::vector<int>{});
        UpgradesList::Add(std::move(item));
        ++added;
    }
    return added;
}

int UpgradesTables::LoadTable(const std::string& path) {
    std::string file = path;
    // "tables/items/a" becomes "tables/items/a.json", and a path that already ends so is kept. The
    // length test comes first because size() - 5 would wrap around on a shorter path.
    if (file.size() < 5 || file.compare(file.size() - 5, 5, ".json") != 0) file += ".json";
    std::string error;
    auto text = engine::Content::ReadText(file, &error);
    if (!text) {
        engine::Log::Error("Cannot load item table \"" + path + "\": " + error);
        return 0;
    }
    return ReadTable(*text, file);
}

void UpgradesTables::ResolveChaosSpells() {
    for (auto& [chaos, ids] : pendingBags) {
        chaos->spells.clear();
        for (int id : ids) {
            std::shared_ptr<SpellUpgrade> spell;
            for (const auto& item : UpgradesList::Upgrades)
                if (item && item->id == id) spell = std::dynamic_pointer_cast<SpellUpgrade>(item);
            // A chaos spell that lists its own id gets the same warning as an unknown id, so it
            // never lands in its own bag. The bag keeps the order of the ids, and an id listed
            // twice puts its spell in twice.
            if (spell && spell.get() != chaos)
                chaos->spells.push_back(std::move(spell));
            else
                engine::Log::Warning("Chaos spell " + std::to_string(chaos->id) + ": no spell item " + std::to_string(id));
        }
    }
    // A later call then touches only chaos spells read since this one; bags already filled stay as
    // they are.
    pendingBags.clear();
}

void UpgradesTables::OnWake() {
    // The order of `tables` decides which of two records with the same id is kept: the one read
    // first.
    for (const std::string& path : tables) LoadTable(path);
    ResolveChaosSpells();
}

void UpgradesTables::Describe(engine::TypeBuilder<UpgradesTables>& t) { t.Field("tables", &UpgradesTables::tables); }

}  // namespace morvex
