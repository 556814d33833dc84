#pragma once
// WorldState: a planner's set of facts, each a (text key, value) pair, in the
// order they were added. A value is a bool, an int, a float or a text; two
// pairs are equal only with equal keys and values of the same kind (true is
// not 1, 1 is not 1.0). The same key may hold two pairs with two values.
// `onUpdate` is raised after a change, never when nothing changed.
//
// Entities keep three of these (initial, current, previous facts). Content
// writes the initial one as a list of key and value texts:
//   "initialState": {"properties": [{"key": "Locked", "value": "true"}]}
// which the owner turns into facts with OnAfterDeserialize().

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace morvex {

class WorldState {
public:
    using Value = std::variant<bool, int32_t, float, std::string>;
    struct Fact {
        std::string key;
        Value value;
        bool operator==(const Fact&) const = default;
    };
    // The authored form of one fact: two texts.
    struct WorldStateProperty {
        std::string key;
        std::string value;
        static void Describe(engine::RecordBuilder<WorldStateProperty>& r);
    };

    WorldState() = default;
    // An independent copy of every fact; no listeners, id 0.
    WorldState(const WorldState& other);
    WorldState& operator=(const WorldState& other);

    int32_t id = 0;
    engine::Event<WorldState*> onUpdate;

    // Adds (key, true) unless that exact pair is present.
    void Add(const std::string& key) { Add(key, Value{true}); }
    void Add(const std::string& key, Value value);
    // Removes the first pair with that key, whatever its value.
    void Remove(const std::string& key);
    void Remove(const std::string& key, const Value& value);
    bool Contains(const std::string& key, const Value& value) const;
    bool HasKey(const std::string& key) const;

    const std::vector<Fact>& Facts() const { return facts_; }
    bool Empty() const { return facts_.empty(); }
    std::string ToString() const;

    // "true"/"false" in any case: a bool; a text that reads as a float: that
    // float; anything else: the text.
    static Value ValueFromString(const std::string& text);

    // Authored form <-> facts. Loading raises nothing.
    void OnBeforeSerialize();
    void OnAfterDeserialize();
    std::vector<WorldStateProperty> _properties;

    static void Describe(engine::RecordBuilder<WorldState>& r);

private:
    std::vector<Fact> facts_;
};

}  // namespace morvex
