#pragma once
// SortingOverColumns: splits a multi-line text into columns: line k (from 0)
// goes, with its line feed, to column k modulo numberOfColumns. Split when
// enabled, and in any frame where input or numberOfColumns differ from the
// last split. A column count below 1 is taken as 1 (with a warning).

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Type.h"

namespace morvex {

class SortingOverColumns : public engine::Component {
public:
    struct Column {
        std::string output;
        static void Describe(engine::RecordBuilder<Column>& r);
    };

    std::string input;
    int numberOfColumns = 2;
    std::vector<Column> columns;

    // the last split
    std::string _input;
    int _numberOfColumns = 0;

    static void Describe(engine::TypeBuilder<SortingOverColumns>& t);

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    void Split();
};

}  // namespace morvex
