// The stored form of a profile record and the indexer by property name.
// One table of fields per record type serves reading and writing alike, so
// a field cannot be written under one name and read under another.

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "game/core/ProfileData.h"

namespace morvex {

namespace {
using json = nlohmann::json;

// A pointer to one data member of R, tagged with that member's type. std::visit passes the typed
// pointer to a generic lambda, so the matching ReadValue or WriteValue is picked at compile time.
// A field of another type needs a new alternative here and a ReadValue that accepts it.
template <class R>
using Member = std::variant<int R::*, int64_t R::*, float R::*, bool R::*, std::string R::*, std::vector<int> R::*,
                            std::vector<std::string> R::*>;

// One row of a record table. The name is kept as a bare pointer, so it has to outlive the static
// tables; they use string literals.
template <class R>
struct Field {
    const char* name;
    Member<R> member;
};

// ---------------------------------------------------------------------------
// values
// ---------------------------------------------------------------------------

bool ReadValue(const json& v, int& out) {
    // True for signed and unsigned integers alike. A number written with a fraction, such as 3.0,
    // is held as a float by the parser and refused.
    if (!v.is_number_integer()) return false;
    // Compared as uint64_t before any cast: 18446744073709551615 read as int64_t would turn into
    // -1 and pass the range test below, and 4294967297 cast straight to int would become 1.
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(v.get<uint64_t>());
        return true;
    }
    int64_t n = v.get<int64_t>();
    // Parsed numbers that get this far are negative, since the parser keeps the others as
    // unsigned. -2147483649 is refused instead of wrapping to a positive int.
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(n);
    return true;
}

bool ReadValue(const json& v, int64_t& out) {
    if (!v.is_number_integer()) return false;
    // Only the unsigned form can exceed int64_t: 9223372036854775808 would otherwise come out as
    // the most negative value.
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        return false;
    out = v.get<int64_t>();
    return true;
}

bool ReadValue(const json& v, float& out) {
    // Integers are accepted as well, so a stored 5 fills a float member with 5.0f.
    if (!v.is_number()) return false;
    double d = v.get<double>();
    // The range is tested before the cast because converting a double beyond the float range, such
    // as 1e39, is undefined behaviour.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

bool ReadValue(const json& v, bool& out) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
}

bool ReadValue(const json& v, std::string& out) {
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}

// Reads element by element through the scalar overloads. Those must stay declared above this
// template: with int or std::string elements, argument-dependent lookup does not search this
// namespace, so a later overload would not be found.
template <class T>
bool ReadValue(const json& v, std::vector<T>& out) {
    // Cleared first, so stored elements replace the old ones and null gives an empty list. After a
    // failure the list holds the elements before the bad one: [1, "a"] read as ints leaves [1].
    out.clear();
    if (v.is_null()) return true;  // an absent list
    if (!v.is_array()) return false;
    out.reserve(v.size());
    for (auto& e : v) {
        T item{};
        if (!ReadValue(e, item)) return false;
        out.push_back(std::move(item));
    }
    return true;
}

// JSON has no NaN or infinity; the library prints them as null, which ReadValue refuses for a
// float, and the whole record would then fail to load. Zero is written in their place. Being a
// plain function, this is preferred over the template below for float arguments.
json WriteValue(float v) { return std::isfinite(v) ? json(v) : json(0.0f); }
template <class T>
json WriteValue(const T& v) {
    return json(v);
}

// ---------------------------------------------------------------------------
// record tables
// ---------------------------------------------------------------------------

using PD = ProfileData;

// Like the other tables, built on the first call and shared from then on, which avoids any
// dependence on static initialisation order. The names are the stored keys: after a rename, old
// data under the former name is ignored as unknown and the field keeps its initial value.
const std::vector<Field<PD::DialogStats>>& DialogFields() {
    static const std::vector<Field<PD::DialogStats>> t = {{"name", &PD::DialogStats::name},
                                                          {"lastDialogIndex", &PD::DialogStats::lastDialogIndex}};
    return t;
}
const std::vector<Field<PD::MenuStats>>& MenuFields() {
    static const std::vector<Field<PD::MenuStats>> t = {{"name", &PD::MenuStats::name},
                                                        {"pageIndex", &PD::MenuStats::pageIndex}};
    return t;
}
const std::vector<Field<PD::TrialStats>>& TrialFields() {
    static const std::vector<Field<PD::TrialStats>> t = {{"achievementId", &PD::TrialStats::achievementId},
                                                         {"quantity", &PD::TrialStats::quantity},
                                                         {"list", &PD::TrialStats::list}};
    return t;
}
const std::vector<Field<PD::UpgradeData>>& UpgradeFields() {
    static const std::vector<Field<PD::UpgradeData>> t = {{"id", &PD::UpgradeData::id},
                                                          {"unlocked", &PD::UpgradeData::unlocked},
                                                          {"level", &PD::UpgradeData::level}};
    return t;
}
const std::vector<Field<PD::BuildData>>& BuildFields() {
    static const std::vector<Field<PD::BuildData>> t = {{"id", &PD::BuildData::id}, {"tag", &PD::BuildData::tag}};
    return t;
}
const std::vector<Field<PD::RunStats>>& RunFields() {
    using R = PD::RunStats;
    // A new line here is enough for a field to be both written and read. Table order decides which
    // bad field ReadFields reports first.
    static const std::vector<Field<R>> t = {
        {"id", &R::id},
        {"score", &R::score},
        {"bestScore", &R::bestScore},
        {"playCount", &R::playCount},
        {"lostLives", &R::lostLives},
        {"kills", &R::kills},
        {"time", &R::time},
        {"phaseTime", &R::phaseTime},
        {"bestTime", &R::bestTime},
        {"grade", &R::grade},
        {"tries", &R::tries},
        {"phaseTries", &R::phaseTries},
        {"shouldPlayZurazCutscene", &R::shouldPlayZurazCutscene},
        {"zurazCutsceneToPlay", &R::zurazCutsceneToPlay},
        {"deaths", &R::deaths},
        {"totalKills", &R::totalKills},
        {"totalTime", &R::totalTime},
        {"currentWave", &R::currentWave},
        {"spentWaves", &R::spentWaves},
        {"reachedWave", &R::reachedWave},
        {"newHighScore", &R::newHighScore},
        {"leaderboardCount", &R::leaderboardCount},
        {"rankingPercentage", &R::rankingPercentage},
        {"scores", &R::scores},
    };
    return t;
}
// The record's own fields besides its record lists, in stored order.
const std::vector<Field<PD>>& ProfileFields() {
    // Also the source of the property indexer: each int, int64_t, float or bool entry becomes a
    // property in Properties(), in this order. Entries of string or list type are stored but get
    // no property.
    static const std::vector<Field<PD>> t = {
        {"buildNumber", &PD::buildNumber},
        {"sessions", &PD::sessions},
        {"lifeTime", &PD::lifeTime},
        {"lastZuvirDialog", &PD::lastZuvirDialog},
        {"lastSaveDate", &PD::lastSaveDate},
        {"firstDate", &PD::firstDate},
        {"lastDateCooldownTwitter", &PD::lastDateCooldownTwitter},
        {"lastDateCooldownFacebook", &PD::lastDateCooldownFacebook},
        {"lastRunId", &PD::lastRunId},
        {"menuIsUnlocked", &PD::menuIsUnlocked},
        {"displayedPopups", &PD::displayedPopups},
        {"variables", &PD::variables},
        {"creditsRAW", &PD::creditsRAW},
        {"creditsTotal", &PD::creditsTotal},
        {"creditsSpent", &PD::creditsSpent},
    };
    return t;
}

template <class R>
void WriteFields(json& out, const R& record, const std::vector<Field<R>>& table) {
    // The lambda is instantiated once for each alternative of Member, so record.*member has its
    // real type when WriteValue is chosen. Only the table's keys are set; other keys already in
    // the object stay, which lets ToJson combine fields and lists in one object.
    for (auto& f : table) std::visit([&](auto member) { out[f.name] = WriteValue(record.*member); }, f.member);
}

// Known fields must have their type; unknown members are ignored (a newer
// build may add fields) and missing ones keep their initial value.
template <class R>
bool ReadFields(const json& in, R& record, const std::vector<Field<R>>& table, const std::string& where, std::string& error) {
    // On a non-object, find simply finds nothing, so without this test a number or an array would
    // pass as a record with all its fields at their initial values.
    if (!in.is_object()) {
        error = where + " is not an object";
        return false;
    }
    for (auto& f : table) {
        auto it = in.find(f.name);
        if (it == in.end()) continue;
        // A key that is present but null is not a missing one: it empties a list member, but fails
        // for a number, bool or string member.
        bool ok = std::visit([&](auto member) { return ReadValue(*it, record.*member); }, f.member);
        // Fields earlier in the table are already assigned at this point, so a caller must discard
        // the record on failure, as ReadList and ProfileDataReader::Read do.
        if (!ok) {
            error = where + "." + f.name + " has the wrong type";
            return false;
        }
    }
    return true;
}

template <class T>
json WriteList(const std::vector<std::shared_ptr<T>>& list, const std::vector<Field<T>>& table) {
    json out = json::array();
    for (auto& record : list) {
        // Null entries are dropped, so positions can shift over a round trip: {a, null, b} is
        // stored as two records and read back as {a, b}.
        if (!record) continue;
        json item = json::object();
        WriteFields(item, *record, table);
        out.push_back(std::move(item));
    }
    return out;
}

template <class T>
bool ReadList(const json& in, const char* name, std::vector<std::shared_ptr<T>>& list, const std::vector<Field<T>>& table,
              std::string& error) {
    // Starts from an empty list, so a missing or null key succeeds with no records. The find below
    // expects an object, which Read has made certain by calling ReadFields first.
    list.clear();
    auto it = in.find(name);
    if (it == in.end() || it->is_null()) return true;
    if (!it->is_array()) {
        error = std::string(name) + " is not a list";
        return false;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        auto record = std::make_shared<T>();
        // One bad record fails the whole list. Its position goes into the message, for example
        // "runs[2].id has the wrong type" for the third run.
        if (!ReadFields((*it)[i], *record, table, std::string(name) + "[" + std::to_string(i) + "]", error)) return false;
        list.push_back(std::move(record));
    }
    return true;
}
}  // namespace

// Builds a record as all or nothing: the first failure returns nullptr and the half-filled record
// is released with its last reference.
struct ProfileDataReader {
    static std::shared_ptr<ProfileData> Read(const json& in, std::string& error) {
        auto data = std::make_shared<ProfileData>();
        // Has to come first, because it rejects input that is not an object and the lookups below
        // rely on that.
        if (!ReadFields(in, *data, ProfileFields(), "Data", error)) return nullptr;
        auto popups = in.find("displayedPopups");
        // Keeps a difference the list itself loses: true when the key is absent or null, false
        // when a list was stored, even an empty one.
        data->displayedPopupsMissing = popups == in.end() || popups->is_null();
        if (!ReadList(in, "dialogs", data->dialogs, DialogFields(), error)) return nullptr;
        if (!ReadList(in, "menus", data->menus, MenuFields(), error)) return nullptr;
        if (!ReadList(in, "runs", data->runs, RunFields(), error)) return nullptr;
        if (!ReadList(in, "trials", data->trials, TrialFields(), error)) return nullptr;
        if (!ReadList(in, "upgrades", data->upgrades, UpgradeFields(), error)) return nullptr;
        if (!ReadList(in, "buildUpgrades", data->buildUpgrades, BuildFields(), error)) return nullptr;
        return data;
    }
};

// The keys of the record lists must match those in ProfileDataReader::Read and must not reuse a
// name from ProfileFields, whose value they would overwrite. Members outside these tables and
// lists, such as unlockedUpgradesCount, are not stored.
json ProfileData::ToJson() const {
    json out = json::object();
    WriteFields(out, *this, ProfileFields());
    out["dialogs"] = WriteList(dialogs, DialogFields());
    out["menus"] = WriteList(menus, MenuFields());
    out["runs"] = WriteList(runs, RunFields());
    out["trials"] = WriteList(trials, TrialFields());
    out["upgrades"] = WriteList(upgrades, UpgradeFields());
    out["buildUpgrades"] = WriteList(buildUpgrades, BuildFields());
    return out;
}

std::shared_ptr<ProfileData> ProfileData::FromJson(const json& in, std::string* error) {
    std::string why;
    auto data = ProfileDataReader::Read(in, why);
    // The message is set only on failure; after a success the caller's string keeps what it held.
    // Passing null for error is allowed.
    if (!data && error) *error = why;
    return data;
}

// ===========================================================================
// Indexer by property name
// ===========================================================================

namespace {
// A named pair of accessors with the member's type erased. A set that returns false leaves the
// record unchanged.
struct Property {
    const char* name;
    std::function<ProfileData::Value(const ProfileData&)> get;
    std::function<bool(ProfileData&, const ProfileData::Value&)> set;
};

// Takes the exact type, or an int widened to int64_t or float. Nothing is narrowed or
// reinterpreted: the int 5 fills a float with 5.0f, but 5.0f is refused by an int target and 1 by
// a bool. T must be an alternative of Value, or std::get_if does not compile.
template <class T>
bool Assign(T& target, const ProfileData::Value& value) {
    if (auto* v = std::get_if<T>(&value)) {
        target = *v;
        return true;
    }
    if constexpr (std::is_same_v<T, int64_t> || std::is_same_v<T, float>) {
        if (auto* i = std::get_if<int>(&value)) {
            target = static_cast<T>(*i);
            return true;
        }
    }
    return false;
}

// Captures only the member pointer, so one property serves all records. It writes the member
// directly, without passing through a setter method.
template <class T>
Property FieldProperty(const char* name, T ProfileData::*member) {
    return {name, [member](const ProfileData& d) { return ProfileData::Value(d.*member); },
            [member](ProfileData& d, const ProfileData::Value& v) { return Assign(d.*member, v); }};
}

const std::vector<Property>& Properties() {
    static const std::vector<Property> table = [] {
        std::vector<Property> t;
        for (auto& f : ProfileFields())
            std::visit(
                [&](auto member) {
                    using T = std::remove_reference_t<decltype(std::declval<ProfileData&>().*member)>;
                    // Decided on the static type, so FieldProperty is not even instantiated for
                    // string and list members.
                    if constexpr (std::is_same_v<T, int> || std::is_same_v<T, int64_t> || std::is_same_v<T, float> ||
                                  std::is_same_v<T, bool>)
                        t.push_back(FieldProperty(f.name, member));
                },
                f.member);
        t.push_back(FieldProperty("unlockedUpgradesCount", &ProfileData::unlockedUpgradesCount));
        t.push_back(FieldProperty("improvedUpgradesCount", &ProfileData::improvedUpgradesCount));
        // Goes through the Credits methods instead of a member. The setter assigns to a local int
        // first, so only an int value is accepted and Credits(int) is not called for others.
        t.push_back({"Credits", [](const ProfileData& d) { return ProfileData::Value(d.Credits()); },
                     [](ProfileData& d, const ProfileData::Value& v) {
                         int credits = 0;
                         if (!Assign(credits, v)) return false;
                         d.Credits(credits);
                         return true;
                     }});
        // Names are case-sensitive: "MenuIsUnlocked" goes through the methods, while
        // "menuIsUnlocked" from ProfileFields reaches the member itself.
        t.push_back({"MenuIsUnlocked", [](const ProfileData& d) { return ProfileData::Value(d.MenuIsUnlocked()); },
                     [](ProfileData& d, const ProfileData::Value& v) {
                         bool unlocked = false;
                         if (!Assign(unlocked, v)) return false;
                         d.MenuIsUnlocked(unlocked);
                         return true;
                     }});
        return t;
    }();
    return table;
}

// Compares the characters of each name in turn. The returned pointer stays valid because the
// static table does not change once built.
const Property* FindProperty(std::string_view name) {
    for (auto& p : Properties())
        if (name == p.name) return &p;
    return nullptr;
}
}  // namespace

ProfileData::Value ProfileData::Get(std::string_view property) const {
    const Property* p = FindProperty(property);
    if (!p) {
        engine::Log::Warning("ProfileData: no property \"" + std::string(property) + "\"");
        // An unknown name yields a default-constructed Value, so the caller gets a result to
        // handle and the log tells what went wrong.
        return {};
    }
    return p->get(*this);
}

bool ProfileData::Set(std::string_view property, const Value& value) {
    const Property* p = FindProperty(property);
    if (!p) {
        engine::Log::Warning("ProfileData: no property \"" + std::string(property) + "\"");
        return false;
    }
    if (!p->set(*this, value)) {
        engine::Log::Warning("ProfileData: \"" + std::string(property) + "\" cannot take a value of that type");
        return false;
    }
    engine::Log::Info(std::string("menuIsUnlocked = ") + (MenuIsUnlocked() ? "True" : "False"));
    return true;
}

std::vector<std::string> ProfileData::PropertyNames() {
    std::vector<std::string> names;
    for (auto& p : Properties()) names.push_back(p.name);
    return names;
}

}  // namespace morvex
