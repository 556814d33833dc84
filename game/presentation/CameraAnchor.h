#pragma once
// CameraAnchor: binds a toolkit camera anchor to the GUI camera and, on a
// screen whose safe area is narrower than the screen (a notch), shifts left-
// or right-anchored GUI items inward by CameraManager::notchMargin every
// frame, after the toolkit anchor has placed them. Centre anchors, and every
// anchor on a screen without a notch, stay where the toolkit puts them.
// It applies once per enabling; while the game camera does not exist yet it
// tries again every 0.25 s of game time.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Type.h"

namespace morvex {

class ToolkitCameraAnchor;

class CameraAnchor : public engine::Component {
public:
    engine::Ref<ToolkitCameraAnchor> cameraAnchor;
    int direction = 0;  // -1 left, 0 none, +1 right

    void Apply();

    static void Describe(engine::TypeBuilder<CameraAnchor>& t);

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnLateFrame() override;

private:
    void TakeAnchor();
    engine::Routine WaitForGameCamera();
    engine::RoutineHandle waitRoutine_;
};

}  // namespace morvex
