#pragma once
// CameraTransition: draws its camera's image through a transition material
// that also samples a second image: the material's "_RenderTex" receives
// renderTexture, then the camera's picture is drawn to its destination
// through the material. Portal transitions blend two worlds this way. Without
// a material nothing is drawn.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Type.h"
#include "engine/render/CameraHooks.h"

namespace engine {
class Material;
class RenderTexture;
}  // namespace engine

namespace morvex {

class CameraTransition : public engine::Component, public engine::CameraHooks {
public:
    std::shared_ptr<engine::Material> transitionMaterial;
    std::shared_ptr<engine::RenderTexture> renderTexture;

    bool ReceivesRenderImage() const override { return true; }
    void OnRenderImage(engine::Camera& camera, engine::RenderTexture& source, engine::RenderTexture* destination) override;
};

}  // namespace morvex
