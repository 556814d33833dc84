/*
 * Checks how elements of a parameter container get their ids, how a list keeps ids and indices in
 * step, and how typed lookup and list editing behave. An element's id is kept if it is not zero,
 * set by Init where that is overridden, and otherwise drawn from the shared random generator.
 * UpdateIds then renumbers a whole list, so that each id occurs once and the ids array mirrors the
 * elements. Because the generator is shared state, statics are reset before and after each test.
 */
#include "game/base/ParametersContainer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"

namespace morvex {
namespace {

struct Weapon : ParametersContainer::Element {
    int damage = 0;
};

struct Armor : ParametersContainer::Element {
    int defense = 0;
};

// Fixed ids, as content that must keep its id across builds does.
struct Boss : ParametersContainer::Element {
    void Init() override { id = 42; }
};

// Counts the serialisation hooks. The base call in OnBeforeSerialize has to stay: it checks the
// id, and without it an element added with id 0 would still have 0 after saving.
struct Tracked : ParametersContainer::Element {
    void OnBeforeSerialize() override {
        Element::OnBeforeSerialize();
        ++saved;
    }
    void OnAfterDeserialize() override { ++loaded; }
    int saved = 0;
    int loaded = 0;
};

class ParametersContainerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Statics::ResetAll(); }
    void TearDown() override { engine::Statics::ResetAll(); }
};

TEST_F(ParametersContainerTest, CheckIdDrawsOnceInRange) {
    struct Case {
        const char* name;
        int startId;
        bool drawn;
    } cases[] = {
        {"no id draws one", 0, true},
        {"existing id kept", 123, false},
        {"negative id kept", -4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The id is random, so one draw could land in range by luck; fifty rounds make a wrong
        // bound more likely to show.
        for (int round = 0; round < 50; ++round) {
            Weapon w;
            w.id = c.startId;
            w.CheckId();
            if (c.drawn) {
                EXPECT_GE(w.id, 10000);
                // The upper bound is exclusive, as in the Range call that draws the number.
                EXPECT_LT(w.id, 9999999);
            } else {
                EXPECT_EQ(w.id, c.startId);
            }
            int first = w.id;
            w.OnBeforeSerialize();  // written again: same id
            EXPECT_EQ(w.id, first);
        }
    }
}

TEST_F(ParametersContainerTest, IdsComeFromTheSharedRandom) {
    engine::Random::Global().Seed(5);
    Weapon a;
    a.CheckId();
    engine::Random::Global().Seed(5);
    Weapon b;
    b.CheckId();
    EXPECT_EQ(a.id, b.id);
    // A separate generator with the same seed gives the same number only if CheckId takes the
    // first draw after seeding, with exactly these bounds.
    engine::Random same(5);
    EXPECT_EQ(a.id, same.Range(10000, 9999999));
}

TEST_F(ParametersContainerTest, InitGivesTheIdFirst) {
    Boss boss;
    boss.CheckId();
    EXPECT_EQ(boss.id, 42);
    // GenerateId replaces an existing id, unlike CheckId, yet an element with its own Init ends up
    // with that fixed id again.
    boss.GenerateId();  // Init still decides
    EXPECT_EQ(boss.id, 42);

    Weapon w;
    w.id = 777;
    w.GenerateId();
    // This cannot fail by chance: drawn ids start at 10000, well above 777.
    EXPECT_NE(w.id, 777);
    EXPECT_GE(w.id, 10000);
}

// The first holder of an id keeps it and later ones draw a new one. With 4, 8, 4, 8 the first two
// stay, while the elements at 2 and 3 get ids of 10000 or more, even though the duplicates are not
// neighbours.
TEST_F(ParametersContainerTest, UpdateIdsRenumbersAndSettlesDuplicates) {
    struct Case {
        const char* name;
        std::vector<int> startIds;
        std::vector<bool> kept;  // which ids must stay as they were
    } cases[] = {
        {"duplicate in the middle", {5, 5, 7}, {true, false, true}},
        {"all distinct", {1, 2, 3}, {true, true, true}},
        {"three of a kind", {9, 9, 9}, {true, false, false}},
        {"duplicate apart", {4, 8, 4, 8}, {true, true, false, false}},
        {"single", {6}, {true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParametersList<Weapon> list;
        for (int id : c.startIds) {
            Weapon w;
            w.id = id;
            // An impossible index, so the check below passes only if the list has really written
            // the position.
            w.index = -1;
            list.Add(w);
        }
        list.UpdateIds();
        ASSERT_EQ(list.ids.size(), c.startIds.size());
        for (size_t i = 0; i < c.startIds.size(); ++i) {
            SCOPED_TRACE(i);
            const Weapon& w = list.parameters[i];
            EXPECT_EQ(w.index, static_cast<int>(i));
            EXPECT_EQ(list.ids[i], w.id);
            if (c.kept[i]) {
                EXPECT_EQ(w.id, c.startIds[i]);
            } else {
                EXPECT_GE(w.id, 10000);
                EXPECT_LT(w.id, 9999999);
            }
        }
        // A set drops repeated values, so equal sizes prove that no id occurs twice, the newly
        // drawn ones included.
        std::set<int> unique(list.ids.begin(), list.ids.end());
        EXPECT_EQ(unique.size(), list.ids.size());
    }
}

TEST_F(ParametersContainerTest, UpdateIdsOnEmptyListLeavesIds) {
    ParametersList<Weapon> list;
    // These ids have no elements behind them. UpdateIds on an empty list returns them untouched
    // rather than clearing them.
    list.ids = {1, 2};
    list.UpdateIds();
    EXPECT_EQ(list.ids, (std::vector<int>{1, 2}));

    ParametersContainer base;  // the empty base behaves the same
    base.ids = {3};
    base.UpdateIds();
    EXPECT_EQ(base.ids, std::vector<int>{3});
}

TEST_F(ParametersContainerTest, TypedAccess) {
    ParametersList<Weapon> list;
    Weapon sword;
    sword.damage = 3;
    Weapon axe;
    axe.damage = 5;
    list.Add(sword);
    list.Add(axe);

    // Both elements are added before any address is taken, so no later growth of the list can move
    // them. A wrong type or an index out of range gives nullptr, not an error.
    struct Case {
        const char* name;
        ParametersContainer::Element* got;
        Weapon* expected;
    } cases[] = {
        {"first", list.GetAt<Weapon>(0), &list.parameters[0]},
        {"last", list.GetMax<Weapon>(), &list.parameters[1]},
        {"last as another type", list.GetMax<Armor>(), nullptr},
        {"as another type", list.GetAt<Armor>(0), nullptr},
        {"past the end", list.GetAt<Weapon>(2), nullptr},
        {"negative index", list.GetAt<Weapon>(-1), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got, c.expected);
    }
    EXPECT_EQ(list.GetMax<Weapon>()->damage, 5);
    ParametersList<Weapon> empty;
    EXPECT_EQ(empty.GetMax<Weapon>(), nullptr);
    ParametersContainer base;
    EXPECT_EQ(base.GetMax<Weapon>(), nullptr);
    EXPECT_EQ(base.Count(), 0);
}

// A container of mixed types: GetMax<T> looks at the real last element.
class MixedContainer : public ParametersContainer {
public:
    int Count() const override { return static_cast<int>(items.size()); }
    // The sign is tested before the cast, since a negative index would turn into a huge size_t.
    Element* GetAtIndex(int i) override { return i >= 0 && i < Count() ? items[static_cast<size_t>(i)] : nullptr; }
    // Plain pointers that are not owned: the elements must outlive the container, as the locals in
    // the test below do.
    std::vector<Element*> items;
};

TEST_F(ParametersContainerTest, GetMaxOfMixedContainerChecksTheLastType) {
    Weapon w;
    Armor a;
    MixedContainer mixed;
    mixed.items = {&w, &a};
    // The last element is an Armor, so asking for a Weapon gives nullptr; there is no search back
    // to the Weapon at index 0.
    EXPECT_EQ(mixed.GetMax<Weapon>(), nullptr);
    EXPECT_EQ(mixed.GetMax<Armor>(), &a);
    EXPECT_EQ(mixed.GetAt<Weapon>(0), &w);
}

TEST_F(ParametersContainerTest, ListOperationsThroughTheBase) {
    ParametersList<Weapon> list;
    // Through the base, Add takes any Element pointer, so the type can only be checked at run
    // time.
    ParametersContainer& base = list;
    Weapon w;
    w.damage = 1;
    Armor wrong;
    engine::LogCapture log;
    base.Add(&w);
    base.Add(&wrong);
    base.Add(nullptr);
    // The Armor and the null pointer are each refused with one log entry; only w went in.
    EXPECT_EQ(log.Count("ParametersList::Add"), 2);
    ASSERT_EQ(base.Count(), 1);
    EXPECT_EQ(list.parameters[0].damage, 1);

    base.Add(&w);
    base.Add(&w);
    EXPECT_EQ(base.IndexOf(&list.parameters[2]), 2);
    EXPECT_EQ(base.IndexOf(&w), -1);  // a copy went in, not w itself
    // Removal goes by address, not by equal content: all three entries are copies of the same w,
    // and just the one at index 1 goes.
    base.Remove(&list.parameters[1]);
    EXPECT_EQ(base.Count(), 2);
    base.Remove(&w);  // not ours: nothing happens
    EXPECT_EQ(base.Count(), 2);
    base.RemoveAtIndex(5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "out of range"));
    EXPECT_EQ(base.Count(), 2);
    base.RemoveAtIndex(0);
    EXPECT_EQ(base.Count(), 1);
}

TEST_F(ParametersContainerTest, ListSerialisationReachesEveryElement) {
    ParametersList<Tracked> list;
    // This one starts with id 0 and must draw an id while saving; the next has 31 and must keep
    // it.
    list.Add(Tracked{});
    Tracked fixed;
    fixed.id = 31;
    list.Add(fixed);
    list.OnBeforeSerialize();
    list.OnAfterDeserialize();
    for (const Tracked& t : list.parameters) {
        SCOPED_TRACE(t.index);
        EXPECT_EQ(t.saved, 1);
        EXPECT_EQ(t.loaded, 1);
        EXPECT_NE(t.id, 0);  // the element's own OnBeforeSerialize checked its id
    }
    EXPECT_EQ(list.parameters[1].id, 31);
}

}  // namespace
}  // namespace morvex
