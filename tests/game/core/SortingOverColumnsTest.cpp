/*
 * Checks how a text's lines are dealt out over columns and when that happens: on enabling, and at
 * the next frame after the input or the column count has changed. The tests set the component's
 * fields directly and read the result through Outputs.
 */
#include <gtest/gtest.h>

#include "game/core/SortingOverColumns.h"
#include "tests/support/TestWorld.h"

namespace morvex {
namespace {

// Keeps empty columns, so a comparison checks the number of columns too.
std::vector<std::string> Outputs(const SortingOverColumns& s) {
    std::vector<std::string> out;
    for (const auto& c : s.columns) out.push_back(c.output);
    return out;
}

TEST(SortingOverColumns, SplitsLinesRoundTheColumns) {
    struct Case {
        const char* name;
        const char* input;
        int columns;
        std::vector<std::string> outputs;
    };
    const Case cases[] = {
        {"five lines in two columns", "a\nb\nc\nd\ne", 2, {"a\nc\ne\n", "b\nd\n"}},
        {"five lines in three columns", "a\nb\nc\nd\ne", 3, {"a\nd\n", "b\ne\n", "c\n"}},
        {"more columns than lines", "a\nb", 4, {"a\n", "b\n", "", ""}},
        {"a trailing line feed is an empty last line", "a\nb\n", 2, {"a\n\n", "b\n"}},
        {"empty input is one empty line", "", 2, {"\n", ""}},
        {"one column", "x\ny", 1, {"x\ny\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::test::TestWorld w;
        engine::Object* o = w.world.CreateObject("Credits");
        o->SetActive(false);
        auto* s = o->AddComponent<SortingOverColumns>();
        s->input = c.input;
        s->numberOfColumns = c.columns;
        o->SetActive(true);  // split when enabled
        EXPECT_EQ(Outputs(*s), c.outputs);
    }
}

TEST(SortingOverColumns, ReSplitsAtTheNextFrameAfterAChange) {
    engine::test::TestWorld w;
    engine::Object* o = w.world.CreateObject("Credits");
    auto* s = o->AddComponent<SortingOverColumns>();
    // The column count is left at its default, which the two columns expected below show.
    s->input = "a\nb\nc\nd\ne";
    w.Step();
    EXPECT_EQ(Outputs(*s), (std::vector<std::string>{"a\nc\ne\n", "b\nd\n"}));
    s->numberOfColumns = 3;
    EXPECT_EQ(s->columns.size(), 2u) << "not before the frame";
    w.Step();
    EXPECT_EQ(Outputs(*s), (std::vector<std::string>{"a\nd\n", "b\ne\n", "c\n"}));
    // A marker: a new split would overwrite it.
    s->columns[0].output = "edited";
    w.Step();
    EXPECT_EQ(s->columns[0].output, "edited") << "no change, no split";
    s->input = "z";
    w.Step();
    EXPECT_EQ(Outputs(*s), (std::vector<std::string>{"z\n", "", ""}));
}

TEST(SortingOverColumns, AColumnCountBelowOneIsTakenAsOne) {
    for (int bad : {0, -3}) {
        SCOPED_TRACE(bad);
        engine::test::TestWorld w;
        engine::Object* o = w.world.CreateObject("Credits");
        auto* s = o->AddComponent<SortingOverColumns>();
        s->input = "a\nb";
        w.Step();
        s->numberOfColumns = bad;
        // Three frames with the same bad count must log the warning once, not once per frame.
        w.Step(1.0 / 64, 3);
        EXPECT_EQ(Outputs(*s), (std::vector<std::string>{"a\nb\n"}));
        EXPECT_EQ(w.log.Count("taken as 1"), 1);
    }
}

}  // namespace
}  // namespace morvex
