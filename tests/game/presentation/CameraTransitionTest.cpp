/*
 * Runs the camera transition through real frames: the component is added to the rig's main camera,
 * a step of the manual clock renders, and the tests then read the material's texture slot and the
 * null device's event log. With a material set, the log names it in a blit; without one, no blit
 * is logged.
 */
#include "game/presentation/CameraTransition.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "tests/game/presentation/CameraTestWorld.h"

namespace morvex::test {
namespace {

class CameraTransitionTest : public CameraTestWorld {
protected:
    // Looks for part of an event's text, so a test must name its material before stepping to find
    // it here.
    bool Blitted(const std::string& fragment) const {
        const auto& events = device.Events();
        return std::any_of(events.begin(), events.end(), [&](const std::string& e) { return e.find(fragment) != std::string::npos; });
    }
};

TEST_F(CameraTransitionTest, SecondImageReachesTheMaterialsRenderTex) {
    auto* transition = mainCamera->GetObject()->AddComponent<CameraTransition>();
    transition->transitionMaterial = std::make_shared<engine::Material>();
    transition->transitionMaterial->name = "PortalBlend";
    transition->renderTexture = std::make_shared<engine::RenderTexture>(256, 144);
    transition->renderTexture->name = "OtherWorld";
    Step();
    EXPECT_EQ(transition->transitionMaterial->GetTexture("_RenderTex"), transition->renderTexture);
    EXPECT_TRUE(Blitted("with PortalBlend"));

    // A new second image is taken at the next rendering.
    auto next = std::make_shared<engine::RenderTexture>(256, 144);
    // Only the pointer changes, so the slot follows only if it is written again at a later
    // rendering.
    transition->renderTexture = next;
    Step();
    EXPECT_EQ(transition->transitionMaterial->GetTexture("_RenderTex"), next);
}

TEST_F(CameraTransitionTest, WithoutAMaterialNothingIsDrawn) {
    mainCamera->GetObject()->AddComponent<CameraTransition>();
    Step();
    EXPECT_FALSE(Blitted("blit"));
}

}  // namespace
}  // namespace morvex::test
