#pragma once
// ToolkitCameraAnchor: the sprite toolkit's camera anchor, as much of it as
// the game's anchors need: every frame (frame hooks) it puts its object at
// one of nine points of its camera's view, keeping the object's distance in
// front of the camera. CameraAnchor shifts the object after that, in its
// late-frame hook. Without a camera it leaves the object where it is.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"

namespace engine {
class Camera;
}

namespace morvex {

class ToolkitCameraAnchor : public engine::Component {
public:
    enum class AnchorPoint : int32_t {
        UpperLeft, UpperCenter, UpperRight,
        MiddleLeft, MiddleCenter, MiddleRight,
        LowerLeft, LowerCenter, LowerRight,
    };

    AnchorPoint anchorPoint = AnchorPoint::UpperLeft;
    engine::Ref<engine::Camera> anchorCamera;

    // Puts the object at its anchor point now.
    void Place();

    static void Describe(engine::TypeBuilder<ToolkitCameraAnchor>& t);

protected:
    void OnFrame() override { Place(); }
};

}  // namespace morvex

template <>
struct engine::EnumNames<morvex::ToolkitCameraAnchor::AnchorPoint> {
    using A = morvex::ToolkitCameraAnchor::AnchorPoint;
    static constexpr engine::EnumName<A> values[] = {
        {"UpperLeft", A::UpperLeft},   {"UpperCenter", A::UpperCenter},   {"UpperRight", A::UpperRight},
        {"MiddleLeft", A::MiddleLeft}, {"MiddleCenter", A::MiddleCenter}, {"MiddleRight", A::MiddleRight},
        {"LowerLeft", A::LowerLeft},   {"LowerCenter", A::LowerCenter},   {"LowerRight", A::LowerRight}};
};
