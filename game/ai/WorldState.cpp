/*
 * Holds facts in one vector and their distinct keys in another, and answers questions by linear
 * search. Insert adds a fact and Erase takes one out, each keeping the two vectors in step; the
 * public Add and Remove calls look for the pair first and raise onUpdate last, so listeners see
 * the finished change. Loading turns the authored text list into facts with ValueFromString, and
 * saving refills it with ValueText; in between, the list does not follow the facts.
 */
#include "game/ai/WorldState.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace morvex {

void WorldState::WorldStateProperty::Describe(engine::RecordBuilder<WorldStateProperty>& r) {
    r.Field("key", &WorldStateProperty::key);
    r.Field("value", &WorldStateProperty::value);
}

void WorldState::Describe(engine::RecordBuilder<WorldState>& r) {
    r.Field("properties", &WorldState::_properties);
    r.Convert(&WorldState::OnAfterDeserialize, &WorldState::OnBeforeSerialize);
}

namespace {
// The variant's own == would call two NaN floats different, so a NaN fact could be added
// repeatedly and never removed.
bool SameValue(const WorldState::Value& a, const WorldState::Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        float fb = std::get<float>(b);
        return *fa == fb || (std::isnan(*fa) && std::isnan(fb));
    }
    return a == b;
}
}  // namespace

bool WorldState::Fact::operator==(const Fact& other) const { return key == other.key && SameValue(value, other.value); }

WorldState::WorldState(const WorldState& other) : _properties(other._properties), facts_(other.facts_), keys_(other.keys_) {}

WorldState::WorldState(Fact fact) { Insert(std::move(fact)); }

// Replaces the facts but keeps this object's id and listeners, and raises no onUpdate.
WorldState& WorldState::operator=(const WorldState& other) {
    if (this == &other) return *this;
    facts_ = other.facts_;
    keys_ = other.keys_;
    _properties = other._properties;
    return *this;
}

// ---------------------------------------------------------------------------
// adding and removing

void WorldState::Insert(Fact fact) {
    // Callers rule out duplicate pairs; this checks just the key. It must come before the push,
    // which moves fact.key away.
    if (!HasKey(fact.key)) keys_.push_back(fact.key);
    facts_.push_back(std::move(fact));
}

// The key stays while another pair carries it, so that pair can still be
// matched and removed; the keys follow the order of the remaining facts.
void WorldState::Erase(std::vector<Fact>::iterator it) {
    facts_.erase(it);
    // Rebuilt rather than trimmed, since the order can change too: with A=1, B=2, A=3, erasing A=1
    // leaves the keys as B, A.
    keys_.clear();
    for (const Fact& f : facts_)
        if (!HasKey(f.key)) keys_.push_back(f.key);
}

void WorldState::Add(const std::string& key, Value value) {
    if (Contains(key, value)) return;
    Insert({key, std::move(value)});
    onUpdate.Invoke(this);
}

void WorldState::Add(const std::vector<Fact>& facts) {
    for (const Fact& f : facts)
        if (!Contains(f)) Insert(f);
    onUpdate.Invoke(this);
}

void WorldState::Remove(const std::string& key) {
    auto it = std::find_if(facts_.begin(), facts_.end(), [&](const Fact& f) { return f.key == key; });
    if (it == facts_.end()) return;
    Erase(it);
    onUpdate.Invoke(this);
}

void WorldState::Remove(const std::string& key, const Value& value) {
    auto it = std::find_if(facts_.begin(), facts_.end(), [&](const Fact& f) { return f.key == key && SameValue(f.value, value); });
    if (it == facts_.end()) return;
    Erase(it);
    onUpdate.Invoke(this);
}

void WorldState::Remove(const std::vector<Fact>& facts) {
    for (const Fact& fact : facts) {
        auto it = std::find(facts_.begin(), facts_.end(), fact);
        if (it != facts_.end()) Erase(it);
    }
    onUpdate.Invoke(this);
}

// ---------------------------------------------------------------------------
// questions

bool WorldState::Contains(const std::string& key, const Value& value) const {
    return std::any_of(facts_.begin(), facts_.end(), [&](const Fact& f) { return f.key == key && SameValue(f.value, value); });
}

bool WorldState::HasKey(const std::string& key) const { return std::find(keys_.begin(), keys_.end(), key) != keys_.end(); }

// A float 0 is not empty, and a text never is. An authored "0" loads as a float, so a missing key
// does not meet it.
bool WorldState::IsEmptyValue(const Value& value) {
    if (const bool* b = std::get_if<bool>(&value)) return !*b;
    if (const int32_t* i = std::get_if<int32_t>(&value)) return *i == 0;
    return false;
}

bool WorldState::PropertyMatch(const Fact& fact) const {
    // Absence counts just while no pair has the key: wanting Locked=false fails against a state
    // holding Locked=true.
    if (IsEmptyValue(fact.value) && !HasKey(fact.key)) return true;
    return Contains(fact);
}

int WorldState::NumberOfMismatches(const WorldState& other) const {
    int mismatches = 0;
    for (const Fact& f : other.facts_)
        if (!PropertyMatch(f)) ++mismatches;
    return mismatches;
}

WorldState WorldState::MergeWith(const WorldState& other) const {
    WorldState merged;
    // {A=1, A=2, B=1} merged with {A=3} gives {B=1, A=3}: one key in other drops both pairs here.
    for (const Fact& f : facts_)
        if (!other.HasKey(f.key)) merged.Insert(f);
    for (const Fact& f : other.facts_)
        if (!merged.Contains(f)) merged.Insert(f);
    return merged;
}

// ---------------------------------------------------------------------------
// text forms

std::string WorldState::ValueText(const Value& v) {
    struct {
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(int32_t i) const { return std::to_string(i); }
        std::string operator()(float f) const {
            char buf[32];
            // Writes the shortest digits that read back as the same float, 0.1f as "0.1"; 32
            // characters are enough.
            auto r = std::to_chars(buf, buf + sizeof buf, f);
            return std::string(buf, r.ptr);
        }
        std::string operator()(const std::string& s) const { return s; }
    } visit;
    return std::visit(visit, v);
}

std::string WorldState::ToString() const {
    std::string out;
    for (const Fact& f : facts_) out += f.key + " = " + ValueText(f.value) + " ";
    return out;
}

WorldState::Value WorldState::ValueFromString(const std::string& text) {
    std::string upper = text;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper == "TRUE") return true;
    if (upper == "FALSE") return false;
    // from_chars reads the C locale's form whatever the host's locale is.
    float f = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    while (begin != end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
    if (begin != end && *begin == '+') ++begin;
    auto r = std::from_chars(begin, end, f);
    // The whole text must be used up: "12" becomes 12.0, while "12 m" and the out-of-range "1e99"
    // stay text. "nan" and "inf" do read as floats.
    if (r.ec == std::errc() && r.ptr == end && begin != end) return f;
    return text;
}

// Kinds can change on a round trip: int 5 is saved as "5" and loads as float 5, and the text
// "true" loads as a bool.
void WorldState::OnBeforeSerialize() const {
    _properties.clear();
    for (const Fact& f : facts_) _properties.push_back({f.key, ValueText(f.value)});
}

void WorldState::OnAfterDeserialize() {
    facts_.clear();
    keys_.clear();
    int n = 0;
    for (WorldStateProperty& p : _properties) {
        ++n;
        if (HasKey(p.key)) p.key = "key #" + std::to_string(n);
        Fact fact{p.key, ValueFromString(p.value)};
        // A key that was not renamed is new here, so this rejects an entry just when its new name
        // and value are already held.
        if (!Contains(fact)) Insert(std::move(fact));
    }
}

}  // namespace morvex
