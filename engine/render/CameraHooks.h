#pragma once
// CameraHooks: the four per-camera hooks. A component on a camera's object
// that also derives from CameraHooks gets, for that camera, each frame:
//  1. OnPreCull     before the camera picks what it draws;
//  2. OnPreRender   after culling, before drawing (RenderSettings are read
//                   after this hook);
//  3. OnPostRender  after the camera has drawn;
//  4. OnRenderImage only when ReceivesRenderImage() is true: the camera then
//                   draws into a temporary texture `source`, and the hook
//                   must Blit it (RenderPipeline::Blit) to `destination`
//                   (null: the screen, or the camera's target) itself; hooks
//                   of several components chain, in component order.
// Hooks run in component order, inside phase 8 of the frame (Frame.h), and
// only for active and enabled components.

namespace engine {

class Camera;
class RenderTexture;

class CameraHooks {
public:
    virtual ~CameraHooks() = default;
    virtual void OnPreCull(Camera& /*camera*/) {}
    virtual void OnPreRender(Camera& /*camera*/) {}
    virtual void OnPostRender(Camera& /*camera*/) {}
    virtual bool ReceivesRenderImage() const { return false; }
    virtual void OnRenderImage(Camera& /*camera*/, RenderTexture& /*source*/, RenderTexture* /*destination*/) {}
};

// RenderObjectHooks: per-camera hooks of whatever a renderer shows, registered
// on that renderer (Renderer::AddRenderObjectHooks) by their owner, which
// removes them before it goes (its disable hook). For each camera that draws
// the renderer (its layer in the culling mask, its bounds in view):
//  1. OnWillRenderObject  after the renderer was found visible, before it is
//                         written into the camera's list (a move shows now);
//  2. OnRenderObject      after that camera's post-render hooks.
class RenderObjectHooks {
public:
    virtual ~RenderObjectHooks() = default;
    virtual void OnWillRenderObject(Camera& /*camera*/) {}
    virtual void OnRenderObject(Camera& /*camera*/) {}
};

}  // namespace engine
