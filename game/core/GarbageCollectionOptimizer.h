#pragma once
// GarbageCollectionOptimizer: collects garbage at a fixed rhythm, on every
// frame whose number is a multiple of 30, so that no single collection grows
// long. The game's memory is not garbage-collected; the nearest thing here is
// handing the allocator's free pages back to the system, which this does.

#include "engine/core/Component.h"

namespace morvex {

class GarbageCollectionOptimizer : public engine::Component {
public:
    static constexpr int kFrameInterval = 30;
    int collections = 0;  // how many times it collected

protected:
    void OnFrame() override;
};

}  // namespace morvex
