#include "game/ai/WorldState.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace morvex {

void WorldState::WorldStateProperty::Describe(engine::RecordBuilder<WorldStateProperty>& r) {
    r.Field("key", &WorldStateProperty::key);
    r.Field("value", &WorldStateProperty::value);
}

void WorldState::Describe(engine::RecordBuilder<WorldState>& r) { r.Field("properties", &WorldState::_properties); }

WorldState::WorldState(const WorldState& other) : _properties(other._properties), facts_(other.facts_) {}

WorldState& WorldState::operator=(const WorldState& other) {
    if (this == &other) return *this;
    facts_ = other.facts_;
    _properties = other._properties;
    return *this;
}

void WorldState::Add(const std::string& key, Value value) {
    if (Contains(key, value)) return;
    facts_.push_back({key, std::move(value)});
    onUpdate.Invoke(this);
}

void WorldState::Remove(const std::string& key) {
    auto it = std::find_if(facts_.begin(), facts_.end(), [&](const Fact& f) { return f.key == key; });
    if (it == facts_.end()) return;
    facts_.erase(it);
    onUpdate.Invoke(this);
}

void WorldState::Remove(const std::string& key, const Value& value) {
    auto it = std::find(facts_.begin(), facts_.end(), Fact{key, value});
    if (it == facts_.end()) return;
    facts_.erase(it);
    onUpdate.Invoke(this);
}

bool WorldState::Contains(const std::string& key, const Value& value) const {
    return std::any_of(facts_.begin(), facts_.end(), [&](const Fact& f) { return f.key == key && f.value == value; });
}

bool WorldState::HasKey(const std::string& key) const {
    return std::any_of(facts_.begin(), facts_.end(), [&](const Fact& f) { return f.key == key; });
}

namespace {
std::string ValueText(const WorldState::Value& v) {
    struct {
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(int32_t i) const { return std::to_string(i); }
        std::string operator()(float f) const {
            char buf[32];
            auto r = std::to_chars(buf, buf + sizeof buf, f);
            return std::string(buf, r.ptr);
        }
        std::string operator()(const std::string& s) const { return s; }
    } visit;
    return std::visit(visit, v);
}
}  // namespace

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
    float f = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    while (begin != end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
    if (begin != end && *begin == '+') ++begin;
    auto r = std::from_chars(begin, end, f);
    if (r.ec == std::errc() && r.ptr == end && begin != end) return f;
    return text;
}

void WorldState::OnBeforeSerialize() {
    _properties.clear();
    for (const Fact& f : facts_) _properties.push_back({f.key, ValueText(f.value)});
}

void WorldState::OnAfterDeserialize() {
    facts_.clear();
    for (const WorldStateProperty& p : _properties) {
        Fact fact{p.key, ValueFromString(p.value)};
        if (std::find(facts_.begin(), facts_.end(), fact) == facts_.end()) facts_.push_back(std::move(fact));
    }
}

}  // namespace morvex
