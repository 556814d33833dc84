#pragma once
// LightRepel: the pooled effect of the player's repel. So far its static
// event, raised each time a repel effect is enabled (hit boxes flash their
// discs on it); the effect itself comes with the repel.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Type.h"

namespace morvex {

class LightRepel : public engine::Component {
public:
    static inline engine::Event<> onActive;  // cleared between tests (Statics)

    static void Describe(engine::TypeBuilder<LightRepel>&) {}

protected:
    void OnEnable() override;
};

}  // namespace morvex
