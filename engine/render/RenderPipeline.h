#pragma once
// RenderPipeline: puts a world's renderers on a device, every frame.
// Constructing one plugs two systems into the world (Frame.h):
//  - SystemPhase::Late: every active renderer's PrepareFrame (particles
//    advance, trails record their path, text meshes rebuild when changed);
//  - SystemPhase::Render: BeginFrame; each camera in drawing order
//    (Camera.h): its hooks (CameraHooks.h) around culling, sorting and one
//    RenderPass; then EndFrame. The hooks registered on the renderers it
//    draws (RenderObjectHooks, CameraHooks.h) run around that pass.
// Sorting: sorting layer (its place in SortingLayers), then sorting order,
// then farther before nearer; items equal in all three have no set order and
// are grouped by material and texture (then frame order) so they batch. Runs
// of sorted items that share a material and a texture become one draw call.
// A camera whose items come out in last frame's order is not sorted again,
// only checked. Renderers and cameras come from the world's live lists
// (World::Live), and a steady frame allocates nothing.
// One pipeline per world; the last one made is Current() (Blit and
// screenshots go through it). Neither world nor device is owned; destroy the
// pipeline before either.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class World;
class Material;
class RenderTexture;
class Texture;

class RenderPipeline {
public:
    RenderPipeline(World& world, RenderDevice& device);
    ~RenderPipeline();
    RenderPipeline(const RenderPipeline&) = delete;
    RenderPipeline& operator=(const RenderPipeline&) = delete;

    static RenderPipeline* Current();
    RenderDevice& Device() { return device_; }

    // What the two systems run (public for tools that step by hand).
    void PrepareFrame();
    void RenderFrame();

    struct FrameStats {
        int cameras = 0;
        int items = 0;      // renderers drawn, summed over cameras
        int drawCalls = 0;  // as counted by the device
    };
    const FrameStats& LastFrame() const { return stats_; }

    // Draws source over destination (null: the screen) with a material (null:
    // a plain copy). For render-image hooks.
    static void Blit(const Texture& source, RenderTexture* destination, const Material* material = nullptr);
    // Writes the screen as it stands (after this frame's drawing, before the
    // owner presents it) to a PNG. False, with a log line, when the device
    // has no pixels or the file cannot be written.
    bool SaveScreenshot(const std::string& path);

private:
    void RenderCamera(class Camera& camera);
    void CollectAndSort(class Camera& camera);
    void Sort(std::vector<uint32_t>& order);
    void BuildCalls();
    RenderTexture* TemporaryTexture(int index, int width, int height);

    World& world_;
    RenderDevice& device_;
    int lateSystem_ = 0, renderSystem_ = 0;
    uint64_t frame_ = 0;
    // Reused every frame: the camera's list and its sorted copies, the pass.
    DrawList list_;
    std::vector<DrawItem> sortedItems_;
    std::vector<uint32_t> sortedIndices_;
    std::vector<Quad> sortedQuads_;
    struct RenderPass pass_;
    std::vector<class Camera*> cameras_;
    std::vector<class CameraHooks*> hooks_, imageHooks_;
    std::vector<class RenderObjectHooks*> objectHooks_;  // of the renderers this camera draws
    // Each camera's drawing order of last frame, by item index. The camera
    // is only a key here, never read.
    struct LastOrder {
        const class Camera* camera = nullptr;
        uint64_t frame = 0;
        std::vector<uint32_t> order;
    };
    std::vector<LastOrder> lastOrders_;
    std::vector<std::shared_ptr<RenderTexture>> temporaries_;
    FrameStats stats_;
};

}  // namespace engine
