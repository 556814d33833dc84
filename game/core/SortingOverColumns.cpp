/*
 * Deals the lines of a text out to columns in turn, rebuilding them all whenever the inputs differ
 * from the remembered ones.
 */
#include "game/core/SortingOverColumns.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace morvex {

void SortingOverColumns::OnEnable() { Split(); }

void SortingOverColumns::OnFrame() {
    if (input != _input || numberOfColumns != _numberOfColumns) Split();
}

void SortingOverColumns::Split() {
    int count = numberOfColumns;
    if (count < 1) {
        // A modulo by zero otherwise; warned once per value set.
        if (numberOfColumns != _numberOfColumns)
            engine::Log::Warning("SortingOverColumns on " + GetObject()->Path() + ": numberOfColumns " +
                                 std::to_string(numberOfColumns) + " taken as 1");
        count = 1;
    }
    // Starts from empty columns, since the loop below only appends. "a\nb\nc" in two columns gives
    // "a\nc\n" and "b\n"; an empty input still counts as one empty line.
    columns.assign(static_cast<size_t>(count), Column{});
    size_t k = 0, start = 0;
    for (;;) {
        size_t end = input.find('\n', start);
        std::string line = input.substr(start, end == std::string::npos ? std::string::npos : end - start);
        columns[k % static_cast<size_t>(count)].output += line + "\n";
        ++k;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // The count is remembered as set, not as corrected to 1; otherwise OnFrame would see a
    // difference and split again every frame.
    _input = input;
    _numberOfColumns = numberOfColumns;
}

void SortingOverColumns::Column::Describe(engine::RecordBuilder<Column>& r) { r.Field("output", &Column::output); }

void SortingOverColumns::Describe(engine::TypeBuilder<SortingOverColumns>& t) {
    t.Field("input", &SortingOverColumns::input);
    t.Field("numberOfColumns", &SortingOverColumns::numberOfColumns);
    t.Field("columns", &SortingOverColumns::columns);
}

}  // namespace morvex
