// Animation togglers: on while active, and a stop trigger then a delayed
// switch-off during play.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "game/presentation/AnimationToggle.h"
#include "tests/game/presentation/FXTestWorld.h"

namespace morvex::test {
namespace {

class AnimationToggleTest : public ::testing::Test {
protected:
    AnimationToggleTest() {
        engine::Object* o = fx.w.world.CreateObject("Banner");
        o->SetActive(false);
        animator = o->AddComponent<engine::Animator>();
        animator->SetController(engine::AnimatorController::FromJson(
            nlohmann::json::parse(R"({"parameters": [{"name": "stop", "type": "trigger"}],
                "layers": [{"name": "Base Layer", "states": [{"name": "Wave"}]}]})"),
            "toggle controller"));
        child = fx.w.world.CreateChild(*o, "Cloth")->AddComponent<engine::SpriteRenderer>();
        toggle = o->AddComponent<AnimationToggle>();
        toggle->animator = animator;
        toggle->active = true;
        o->SetActive(true);
    }

    FXTestWorld fx;
    engine::Animator* animator;
    engine::SpriteRenderer* child;
    AnimationToggle* toggle;
};

TEST_F(AnimationToggleTest, OnWhileActive) {
    EXPECT_FALSE(animator->IsEnabled());  // off until its first frame
    EXPECT_FALSE(child->IsEnabled());
    fx.Frames();
    EXPECT_TRUE(animator->IsEnabled());
    EXPECT_TRUE(child->IsEnabled());
}

TEST_F(AnimationToggleTest, DuringPlayItStopsThenSwitchesOffASecondLater) {
    fx.Frames();
    toggle->active = false;
    fx.Frames();
    EXPECT_TRUE(animator->GetBool("stop"));
    EXPECT_TRUE(animator->IsEnabled());
    fx.w.StepSeconds(0.5);
    // Turned on again within the second: the switch-off still comes, then it is on again.
    toggle->active = true;
    fx.w.StepSeconds(0.49);
    EXPECT_TRUE(animator->IsEnabled());
    fx.Frames();  // a second after the stop (delayed calls run after the frame hooks)
    EXPECT_FALSE(animator->IsEnabled());
    EXPECT_FALSE(child->IsEnabled());
    fx.Frames();
    EXPECT_TRUE(animator->IsEnabled());
    EXPECT_TRUE(child->IsEnabled());
}

TEST_F(AnimationToggleTest, OutsidePlayItSwitchesOffAtOnce) {
    fx.Frames();
    FXManager::SetPlaying(false);
    toggle->active = false;
    fx.Frames();
    EXPECT_FALSE(animator->IsEnabled());
    EXPECT_FALSE(toggle->IsInvoking("DisableAnimator"));
}

}  // namespace
}  // namespace morvex::test
