#pragma once
// OffsetAnimation: scrolls the main texture of its renderer's own material
// instance: offset = offsetSpeed x the game time since start, every frame.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "engine/render/Renderer.h"

namespace morvex {

class OffsetAnimation : public engine::Component {
public:
    engine::Vector2 offsetSpeed{0, 0};
    engine::Ref<engine::Renderer> rend;  // the object's, found on its first frame

    static void Describe(engine::TypeBuilder<OffsetAnimation>& t);

protected:
    void OnStart() override;
    void OnFrame() override;
};

}  // namespace morvex
