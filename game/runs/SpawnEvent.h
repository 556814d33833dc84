#pragma once
// SpawnEvent: one planned spawn of a wave: which variant, on which kind of
// point, at which second of wave time, how long it is counted in the plan and
// with which difficulty. `variant` points into the rules' mob table, which
// does not change while a plan made from it is played.

#include "engine/core/Math.h"
#include "game/runs/RunMobs.h"
#include "game/runs/SpawnPoint.h"

namespace morvex {

struct SpawnEvent {
    SpawnPoint::Type spawnPointType = SpawnPoint::Type::Far;
    SpawnPoint::Side spawnPointSide = SpawnPoint::Side::Left;  // planned events carry Any
    const RunMobs::VariantParameter* variant = nullptr;         // the row it was planned from
    int variantId = 0;
    float realTime = 0;      // seconds of wave time
    float realDuration = 0;  // the life span the plan counts
    float difficulty = 0;
    bool isFiller = false;
    engine::Color color{1, 0, 1, 1};

    bool enabled() const { return !variant || variant->enabled; }

    void Set(int variantId_, SpawnPoint::Type type, SpawnPoint::Side side, float realTime_, float realDuration_,
             float difficulty_, const RunMobs::VariantParameter* variant_) {
        variantId = variantId_;
        spawnPointType = type;
        spawnPointSide = side;
        realTime = realTime_;
        realDuration = realDuration_;
        difficulty = difficulty_;
        variant = variant_;
    }
    // The copy the generator queues: everything planned, not isFiller nor the colour.
    static SpawnEvent CopyOf(const SpawnEvent& e) {
        SpawnEvent copy;
        copy.Set(e.variantId, e.spawnPointType, e.spawnPointSide, e.realTime, e.realDuration, e.difficulty, e.variant);
        return copy;
    }
};

}  // namespace morvex
