#pragma once
// ChainIndicator: the HUD chain counter. So far its screen element, which
// score orbs and rewards fly to (the chain manager holds the indicator).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"

namespace engine {
class Object;
}

namespace morvex {

class ChainIndicator : public engine::Component {
public:
    engine::Ref<engine::Object> gui;  // the counter's screen element

    static void Describe(engine::TypeBuilder<ChainIndicator>& t) { t.Field("gui", &ChainIndicator::gui); }
};

}  // namespace morvex
