#pragma once
// WorldState: a planner's set of facts, each a (text key, value) pair, in the
// order they were added. A value is a bool, an int, a float or a text; two
// pairs are equal only with equal keys and values of the same kind (true is
// not 1, 1 is not 1.0); a float equals itself even when it is NaN, so every
// pair that was added can be found and removed again. The same key may hold
// two pairs with two values; `Keys()` holds each key once while any pair
// carries it, in the order of the facts. Every operation raises `onUpdate`
// at most once.
//
// A wanted fact whose value is empty (false or the integer 0) is met by the
// absence of its key: see PropertyMatch.
//
// Entities keep three of these (initial, current, previous facts), planner
// nodes two. Content writes one as a list of key and value texts:
//   "initialState": {"properties": [{"key": "Locked", "value": "true"}]}
// read into facts as the field loads (a repeated key is renamed "key #n" in
// the list, n its 1-based place, so no authored entry is lost).

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace morvex {

// The fact keys that nodes are built with.
struct ActionProperty {
    static constexpr const char* CanMove = "CanMove";
    static constexpr const char* InRange = "InRange";
    static constexpr const char* HasEnemyTarget = "HasEnemyTarget";
    static constexpr const char* HasTarget = "HasTarget";
    static constexpr const char* HitEnemy = "HitEnemy";
    static constexpr const char* TransformTarget = "TranformTarget";
    static constexpr const char* Invoke = "Invoke";
    static constexpr const char* Emote = "EmoteAtEnemy";
};

class WorldState {
public:
    using Value = std::variant<bool, int32_t, float, std::string>;
    struct Fact {
        std::string key;
        Value value;
        bool operator==(const Fact& other) const;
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
    // A state holding one fact.
    explicit WorldState(Fact fact);
    WorldState& operator=(const WorldState& other);

    int32_t id = 0;
    engine::Event<WorldState*> onUpdate;

    // adding and removing -------------------------------------------------------
    // Adds (key, true) unless that exact pair is present.
    void Add(const std::string& key) { Add(key, Value{true}); }
    // Adds the pair unless that exact pair is present; raises when it added.
    void Add(const std::string& key, Value value);
    void Add(const Fact& fact) { Add(fact.key, fact.value); }
    // Adds every pair not present, then raises once, also when none was added.
    void Add(const std::vector<Fact>& facts);
    // Removes the first pair with that key, whatever its value.
    void Remove(const std::string& key);
    // Removes that exact pair; raises when it removed.
    void Remove(const std::string& key, const Value& value);
    void Remove(const Fact& fact) { Remove(fact.key, fact.value); }
    // Removes every pair present, then raises once, also when none was removed.
    void Remove(const std::vector<Fact>& facts);

    // questions -------------------------------------------------------------------
    bool Contains(const std::string& key, const Value& value) const;
    bool Contains(const Fact& fact) const { return Contains(fact.key, fact.value); }
    bool HasKey(const std::string& key) const;
    // False and 0 are met by a missing key; anything else only by the exact pair.
    bool PropertyMatch(const Fact& fact) const;
    // Every fact of `other` passes PropertyMatch here (true for an empty other).
    bool Contains(const WorldState& other) const { return NumberOfMismatches(other) == 0; }
    // How many facts of `other` fail PropertyMatch here.
    int NumberOfMismatches(const WorldState& other) const;
    // A new state: this state's facts whose key `other` lacks, then all of
    // `other`'s facts. Neither input changes.
    WorldState MergeWith(const WorldState& other) const;
    static bool IsEmptyValue(const Value& value);

    const std::vector<Fact>& Facts() const { return facts_; }
    // Each key of the facts once, in the order of the facts.
    const std::vector<std::string>& Keys() const { return keys_; }
    bool Empty() const { return facts_.empty(); }
    // "key = value " per fact; booleans print as True and False.
    std::string ToString() const;

    // "true"/"false" in any case: a bool; a text that reads as a float (C
    // locale): that float; anything else: the text.
    static Value ValueFromString(const std::string& text);
    static std::string ValueText(const Value& value);

    // Authored form <-> facts. Loading raises nothing; both run as the field
    // loads and saves.
    void OnBeforeSerialize() const;
    void OnAfterDeserialize();
    mutable std::vector<WorldStateProperty> _properties;

    static void Describe(engine::RecordBuilder<WorldState>& r);

private:
    void Insert(Fact fact);
    void Erase(std::vector<Fact>::iterator it);

    std::vector<Fact> facts_;
    std::vector<std::string> keys_;
};

}  // namespace morvex
