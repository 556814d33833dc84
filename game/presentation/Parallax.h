#pragma once
// Parallax: a layer of scenery that stands far behind the ground. Every late
// frame its object's local position becomes the authored one plus `factor`
// times the camera's travel from `cameraOrigin` (x and y only): 0 keeps the
// layer with the ground, 1 carries it with the camera (a sky at infinity),
// and between the two it drifts slower than the foreground as the camera
// moves. The camera is `camera` when set, else the game camera's main camera;
// without either the layer stays where it was authored.
//
// World scenes load after the game scene, so this late hook runs after the
// camera manager's placement (Frame.h) and sees the camera of this frame.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"

namespace engine {
class Camera;
}

namespace morvex {

class Parallax : public engine::Component {
public:
    engine::Vector2 factor{0.5f, 0.5f};
    engine::Vector2 cameraOrigin{0, 0};  // where the camera stands when the layer is where it was authored
    engine::Ref<engine::Camera> camera;

    // The camera it follows now: `camera`, else the game camera's, else null.
    engine::Camera* FollowedCamera() const;

    static void Describe(engine::TypeBuilder<Parallax>& t);

protected:
    void OnWake() override;
    void OnLateFrame() override;

private:
    engine::Vector3 authored_{0, 0, 0};
};

}  // namespace morvex
