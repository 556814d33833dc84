/*
 * Holds a table of variant rows and describes both the row and the table to the engine's record
 * builder. Rows are looked up by element id, whereas the membership test goes by variant id, so
 * the two numbers must not be mixed up.
 */
#pragma once
// WorldComposition: which variants make up a world, with their point class
// and difficulty offset. Data only: the wave code does not read it.

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "game/base/ParametersContainer.h"
#include "game/runs/SpawnPoint.h"

namespace morvex {

struct WorldCompositionParameter : ParametersContainer::Element {
    int variantId = 0;
    bool enabled = true;
    bool filler = false;
    SpawnPoint::Type spawnPointType = SpawnPoint::Type::Far;
    float difficultyOffset = 0;
    engine::Color color{1, 1, 1, 1};

    static void Describe(engine::RecordBuilder<WorldCompositionParameter>& r) {
        // The id and index come from the base element and are listed here along with the row's own
        // members. A member added to the row needs its own line here to be described.
        r.Field("id", &WorldCompositionParameter::id);
        r.Field("index", &WorldCompositionParameter::index);
        r.Field("variantId", &WorldCompositionParameter::variantId);
        r.Field("enabled", &WorldCompositionParameter::enabled);
        r.Field("filler", &WorldCompositionParameter::filler);
        r.Field("spawnPointType", &WorldCompositionParameter::spawnPointType);
        r.Field("difficultyOffset", &WorldCompositionParameter::difficultyOffset);
        r.Field("color", &WorldCompositionParameter::color);
    }
};

class WorldComposition : public ParametersList<WorldCompositionParameter> {
public:
    using Parameter = WorldCompositionParameter;

    // The first row with that element id, or none.
    Parameter* GetParameter(int id) {
        // The pointer leads to the row in the table, not to a copy, so changes made through it
        // alter the table.
        auto it = std::find_if(parameters.begin(), parameters.end(), [id](const Parameter& p) { return p.id == id; });
        return it == parameters.end() ? nullptr : &*it;
    }
    // Disabled rows and fillers count as well.
    bool ContainsVariant(int worldVariantId) const {
        return std::any_of(parameters.begin(), parameters.end(),
                           [worldVariantId](const Parameter& p) { return p.variantId == worldVariantId; });
    }

    static void Describe(engine::RecordBuilder<WorldComposition>& r) { r.Field("parameters", &WorldComposition::parameters); }
};

}  // namespace morvex
