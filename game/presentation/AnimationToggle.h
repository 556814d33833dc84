#pragma once
// AnimationToggle: switches an animated decor piece (its animator and every
// sprite renderer below it) on while `active` (authored or animated) is set.
// When it turns off during play, the animator gets `stopTrigger` and the
// switch-off follows stopDuration seconds of game time later (a delayed call
// "DisableAnimator"); outside play it is switched off at once. The piece is
// off while the component is enabled until its first frame, and when it is
// disabled.

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "engine/render/SpriteRenderer.h"

namespace morvex {

class AnimationToggle : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    std::string stopTrigger = "stop";
    float stopDuration = 1;
    bool active = false;
    std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;  // found when it wakes

    void DisableAnimator();

    static void Describe(engine::TypeBuilder<AnimationToggle>& t);

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void Switch(bool on);
};

}  // namespace morvex
