#pragma once
// LevelFormula: turns an experience into a level through cumulative bounds:
// entry i of `bounds` is the experience level i needs.

#include <vector>

namespace morvex {

class LevelFormula {
public:
    std::vector<float> bounds;

    // The highest level whose bound is at most `value`; 0 when none is reached.
    int GetLevelWithValue(float value) const {
        int level = 0;
        for (size_t i = 0; i < bounds.size(); ++i)
            if (bounds[i] <= value) level = static_cast<int>(i);
        return level;
    }
};

}  // namespace morvex
