#pragma once
// LevelRun: wave rules under another name, for the phases a level plays on
// its own; it changes none of the rules' hooks.

#include "game/runs/GeneratorRules.h"

namespace morvex {

class LevelRun : public GeneratorRules {
public:
    static void Describe(engine::TypeBuilder<LevelRun>& t) { t.template Base<GeneratorRules>(); }
};

}  // namespace morvex
