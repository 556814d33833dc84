/*
 * Turns a world's renderers into draw calls in two steps that the world runs: one lets renderers
 * prepare, the other walks the cameras. For a camera, CollectAndSort fills list_ with what passes
 * the layer and frustum tests and puts it in drawing order, then BuildCalls merges neighbouring
 * items into pass_, which goes to the device. The list, the pass and the hook vectors are scratch
 * refilled per camera, so one camera must be finished before the next begins. Hooks run outside
 * code between these steps, which is why a camera's liveness is tested again along the way.
 */
#include "engine/render/RenderPipeline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/CameraHooks.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

RenderPipeline* current = nullptr;
StaticReset resetPipeline{"RenderPipeline", [] { current = nullptr; }};

// The six clip planes of a view-projection, for boxes: a box is outside when
// it lies wholly behind one plane, the same answer as clipping its eight
// corners, from its centre and half sizes alone.
class Frustum {
public:
    // glm stores columns, so a row is gathered across the four of them. A point is inside when -w
    // <= x, y, z <= w in clip space, and each sum or difference with row3 is one of those six
    // tests. The planes stay unnormalised because Outside() only looks at a sign.
    explicit Frustum(const glm::mat4& viewProj) {
        const glm::vec4 row0(viewProj[0][0], viewProj[1][0], viewProj[2][0], viewProj[3][0]);
        const glm::vec4 row1(viewProj[0][1], viewProj[1][1], viewProj[2][1], viewProj[3][1]);
        const glm::vec4 row2(viewProj[0][2], viewProj[1][2], viewProj[2][2], viewProj[3][2]);
        const glm::vec4 row3(viewProj[0][3], viewProj[1][3], viewProj[2][3], viewProj[3][3]);
        planes_[0] = row3 + row0;
        planes_[1] = row3 - row0;
        planes_[2] = row3 + row1;
        planes_[3] = row3 - row1;
        planes_[4] = row3 + row2;
        planes_[5] = row3 - row2;
    }
    // Reach is how far the box extends towards the plane's inner side. With plane (1, 0, 0, 1), a
    // centre at x = -3 gives distance -2: a half size of 1 leaves -1, outside, while 2 gives 0 and
    // is kept. A box beyond a frustum corner but not wholly behind one plane is also kept, which
    // costs a draw but loses nothing visible.
    bool Outside(const Bounds& b) const {
        for (const glm::vec4& p : planes_) {
            const float distance = p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w;
            const float reach = std::abs(p.x) * b.extents.x + std::abs(p.y) * b.extents.y + std::abs(p.z) * b.extents.z;
            if (distance + reach < 0) return true;
        }
        return false;
    }

private:
    glm::vec4 planes_[6];
};

// Drawing order (see RenderPipeline.h); ties of everything are broken by the
// collection index, so the order is total. One pass over the keys.
bool DrawsBefore(const DrawItem& a, uint32_t ia, const DrawItem& b, uint32_t ib) {
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.depth > b.depth) return true;  // farther first
    if (a.depth < b.depth) return false;
    // Ties have no set order: group them by what they are drawn with, so they batch.
    if (a.material != b.material) return a.material->Id() < b.material->Id();
    // A null texture, meaning the material's own, sorts as id 0.
    if (a.mainTexture != b.mainTexture)
        return (a.mainTexture ? a.mainTexture->Id() : 0) < (b.mainTexture ? b.mainTexture->Id() : 0);
    if (a.sequence != b.sequence) return a.sequence < b.sequence;
    return ia < ib;
}

}  // namespace

const char* MarkerName(CameraHookMarker hook) {
    switch (hook) {
        case CameraHookMarker::PreCull: return "OnPreCull";
        case CameraHookMarker::PreRender: return "OnPreRender";
        case CameraHookMarker::PostRender: return "OnPostRender";
        case CameraHookMarker::RenderImage: return "OnRenderImage";
    }
    return "";
}

RenderPipeline::RenderPipeline(World& world, RenderDevice& device) : world_(world), device_(device) {
    lateSystem_ = world_.AddSystem(SystemPhase::Late, [this] { PrepareFrame(); });
    renderSystem_ = world_.AddSystem(SystemPhase::Render, [this] { RenderFrame(); });
    current = this;
    Screen::SetDevice(&device_);
}

// The systems' callbacks hold this pointer, so they must leave the world first. The current
// pipeline and the screen's device are cleared only if still ours, so destroying an older pipeline
// does not unhook a newer one.
RenderPipeline::~RenderPipeline() {
    world_.RemoveSystem(lateSystem_);
    world_.RemoveSystem(renderSystem_);
    if (current == this) current = nullptr;
    if (Screen::Device() == &device_) Screen::SetDevice(nullptr);
}

RenderPipeline* RenderPipeline::Current() { return current; }

void RenderPipeline::PrepareFrame() {
    const float dt = Time::DeltaTime();
    for (Renderer* r : world_.Live<Renderer>()) r->PrepareFrame(dt);
}

void RenderPipeline::RenderFrame() {
    stats_ = {};
    // Advanced before any camera runs, so an order stamped with this number is known to be from
    // this frame when stale ones are erased below.
    ++frame_;
    device_.BeginFrame();
    Camera::AllCameras(world_, cameras_);
    for (Camera* camera : cameras_) {
        // An earlier camera's hooks may have disabled or destroyed this one.
        if (!camera->IsAlive() || !camera->IsActiveAndEnabled()) continue;
        RenderCamera(*camera);
        ++stats_.cameras;
    }
    device_.EndFrame();
    stats_.drawCalls = device_.DrawCallsThisFrame();
    // Forget the orders of cameras that did not draw.
    std::erase_if(lastOrders_, [this](const LastOrder& o) { return o.frame != frame_; });
}

void RenderPipeline::CollectAndSort(Camera& camera) {
    list_.Clear();
    objectHooks_.clear();
    const Frustum frustum(camera.ViewProjection());
    // Counts renderers before the layer and frustum tests, so culling one does not renumber those
    // after it.
    uint64_t sequence = 0;
    for (Renderer* r : world_.Live<Renderer>()) {
        ++sequence;
        const int layer = r->GetObject()->layer;
        // The range test comes first because shifting by a negative or too large amount is
        // undefined. A mask of 5 (bits 0 and 2) lets layers 0 and 2 through.
        if (layer < 0 || layer > 31 || !(camera.cullingMask & (1u << layer))) continue;
        if (frustum.Outside(r->WorldBounds())) continue;
        // By index: a hook may take itself off while it runs.
        for (size_t h = 0; h < r->GetRenderObjectHooks().size(); ++h) {
            RenderObjectHooks* hooks = r->GetRenderObjectHooks()[h];
            // Remembered before the call, so a hook that takes itself off here still gets its
            // OnRenderObject after the pass.
            objectHooks_.push_back(hooks);
            hooks->OnWillRenderObject(camera);
        }
        // Emit appends to the shared list, so the items from this position on are this renderer's
        // and take its sequence.
        const size_t before = list_.items.size();
        r->Emit(list_, camera);
        for (size_t i = before; i < list_.items.size(); ++i) list_.items[i].sequence = sequence;
    }

    LastOrder* last = nullptr;
    for (LastOrder& o : lastOrders_)
        if (o.camera == &camera) last = &o;
    // The pointer into lastOrders_ holds for the rest of this method because nothing is added
    // after this. A new entry's empty order makes Sort build one, unless there are no items.
    if (!last) last = &lastOrders_.emplace_back(LastOrder{&camera, 0, {}});
    last->frame = frame_;
    Sort(last->order);

    // Items and their indices in drawing order, so merged calls read one
    // contiguous range. Nothing to move when the order is the one collected.
    const std::vector<uint32_t>& order = last->order;
    bool identity = true;
    for (uint32_t k = 0; k < order.size() && identity; ++k) identity = order[k] == k;
    if (identity) return;
    sortedItems_.clear();
    sortedIndices_.clear();
    sortedQuads_.clear();
    for (uint32_t k : order) {
        // A copy, since its offsets are rewritten. If A owns indices 0-5 and B 6-11 and B draws
        // first, B's firstIndex becomes 0 and A's 6. Quads are repacked the same way.
        DrawItem item = list_.items[k];
        const uint32_t first = static_cast<uint32_t>(sortedIndices_.size());
        sortedIndices_.insert(sortedIndices_.end(), list_.indices.begin() + item.firstIndex,
                              list_.indices.begin() + item.firstIndex + item.indexCount);
        item.firstIndex = first;
        const uint32_t firstQuad = static_cast<uint32_t>(sortedQuads_.size());
        sortedQuads_.insert(sortedQuads_.end(), list_.quads.begin() + item.firstQuad,
                            list_.quads.begin() + item.firstQuad + item.quadCount);
        item.firstQuad = firstQuad;
        sortedItems_.push_back(item);
    }
    // Swapping keeps the storage of both sides for the next camera or frame.
    list_.items.swap(sortedItems_);
    list_.indices.swap(sortedIndices_);
    list_.quads.swap(sortedQuads_);
}

// Takes the camera's previous order and leaves a valid one for the items as collected. It must run
// before the items are rearranged, since the order holds collection indices.
void RenderPipeline::Sort(std::vector<uint32_t>& order) {
    // Ties of everything else keep collection order: with it the order is
    // total, so a permutation that checks out sorted is the sorted one.
    const std::vector<DrawItem>& items = list_.items;
    auto before = [&items](uint32_t a, uint32_t b) { return DrawsBefore(items[a], a, items[b], b); };
    // Equal sizes mean the old order is still a permutation of valid indices, so it can be tested
    // without bounds checks. Comparing neighbours is enough because the ordering is total: for [2,
    // 0, 1] it asks whether 0 goes before 2, then whether 1 goes before 0.
    if (order.size() == items.size()) {
        bool sorted = true;
        for (size_t k = 1; k < order.size() && sorted; ++k) sorted = !before(order[k], order[k - 1]);
        if (sorted) return;  // last frame's order still holds
    }
    order.resize(items.size());
    for (uint32_t k = 0; k < order.size(); ++k) order[k] = k;
    std::sort(order.begin(), order.end(), before);
}

// Needs the list already in drawing order, as only the latest call is considered for merging;
// joining an earlier one would draw items out of order.
void RenderPipeline::BuildCalls() {
    pass_.calls.clear();
    for (uint32_t i = 0; i < list_.items.size(); ++i) {
        const DrawItem& item = list_.items[i];
        const Texture* texture = item.mainTexture;
        if (!pass_.calls.empty()) {
            DrawCall& last = pass_.calls.back();
            // Merging needs the same kind of geometry in one unbroken run. A call with firstQuad 4
            // and quadCount 2 accepts an item starting at quad 6, but not one at 7.
            const bool follows = item.quadCount ? last.quadCount && last.firstQuad + last.quadCount == item.firstQuad
                                                : !last.quadCount && last.firstIndex + last.indexCount == item.firstIndex;
            if (last.material == item.material && last.mainTexture == texture && follows) {
                last.indexCount += item.indexCount;
                last.quadCount += item.quadCount;
                ++last.itemCount;
                // One item that is not opaque makes the whole call not opaque, while one tinted
                // item makes it tinted.
                last.opaque = last.opaque && item.opaque;
                last.tinted = last.tinted || item.tinted;
                continue;
            }
        }
        pass_.calls.push_back({item.material, texture, item.firstIndex, item.indexCount, item.firstQuad, item.quadCount, i, 1,
                               item.opaque, item.tinted});
    }
}

void RenderPipeline::RenderCamera(Camera& camera) {
    const std::string& name = camera.Name();
    // This frame's hooks: the enabled ones when the camera starts.
    hooks_.clear();
    imageHooks_.clear();
    for (const auto& [component, hook] : camera.HookComponents())
        if (component->IsActiveAndEnabled()) hooks_.push_back(hook);

    device_.Marker(CameraHookMarker::PreCull, name);
    for (CameraHooks* h : hooks_) h->OnPreCull(camera);
    // An OnPreCull hook may have disabled or destroyed the camera; it then gets no pass and no
    // later hooks.
    if (!camera.IsAlive() || !camera.IsActiveAndEnabled()) return;

    CollectAndSort(camera);

    device_.Marker(CameraHookMarker::PreRender, name);
    for (CameraHooks* h : hooks_) h->OnPreRender(camera);

    // Asked after OnPreRender, so a hook can still change its answer there.
    for (CameraHooks* h : hooks_)
        if (h->ReceivesRenderImage()) imageHooks_.push_back(h);

    struct RenderPass& pass = pass_;
    pass.cameraName = name;
    pass.clearFlags = camera.clearFlags;
    pass.backgroundColor = camera.backgroundColor;
    pass.view = camera.WorldToCameraMatrix();
    pass.projection = camera.ProjectionMatrix();
    // Copied per camera after its OnPreRender hooks, so a hook can change fog or ambient light for
    // this pass.
    pass.environment = {RenderSettings::ambientLight, RenderSettings::fog,        RenderSettings::fogColor,
                        RenderSettings::fogMode,      RenderSettings::fogDensity, RenderSettings::fogStartDistance,
                        RenderSettings::fogEndDistance};
    const Rect pixels = camera.PixelRect();
    if (imageHooks_.empty()) {
        pass.target = camera.targetTexture.get();
        pass.viewport = pixels;
    } else {
        // With image hooks the camera draws into temporary 0, sized to its viewport, so the
        // viewport's origin moves to 0, 0.
        pass.target = TemporaryTexture(0, static_cast<int>(pixels.width), static_cast<int>(pixels.height));
        pass.viewport = Rect(0, 0, pixels.width, pixels.height);
    }
    pass.list = &list_;
    BuildCalls();
    stats_.items += static_cast<int>(list_.items.size());
    device_.RenderPass(pass);

    device_.Marker(CameraHookMarker::PostRender, name);
    for (CameraHooks* h : hooks_) h->OnPostRender(camera);
    for (RenderObjectHooks* h : objectHooks_) h->OnRenderObject(camera);

    RenderTexture* source = pass.target;
    for (size_t i = 0; i < imageHooks_.size(); ++i) {
        const bool last = i + 1 == imageHooks_.size();
        // The two temporaries alternate so that a hook does not read the texture it writes. With
        // three hooks the images go 0 to 1, 1 to 0, then 0 to the camera's own target, where null
        // is the screen.
        RenderTexture* destination = last ? camera.targetTexture.get()
                                          : TemporaryTexture(static_cast<int>((i + 1) % 2), source->Width(), source->Height());
        device_.Marker(CameraHookMarker::RenderImage, name);
        imageHooks_[i]->OnRenderImage(camera, *source, destination);
        source = destination;
    }
}

// The pipeline keeps ownership; the returned pointer lasts until the same index is asked for at
// another size. Growing the vector moves only the shared pointers, so a texture handed out earlier
// stays valid.
RenderTexture* RenderPipeline::TemporaryTexture(int index, int width, int height) {
    if (static_cast<int>(temporaries_.size()) <= index) temporaries_.resize(index + 1);
    auto& t = temporaries_[index];
    if (!t || t->Width() != width || t->Height() != height) {
        // A viewport that truncates to zero pixels still gets a texture of at least 1 x 1.
        t = std::make_shared<RenderTexture>(std::max(1, width), std::max(1, height));
        t->name = "Temporary" + std::to_string(index);
    }
    return t.get();
}

void RenderPipeline::Blit(const Texture& source, RenderTexture* destination, const Material* material) {
    if (!current) {
        Log::Warning("RenderPipeline::Blit: no pipeline, nothing drawn");
        return;
    }
    current->device_.Blit(source, destination, material);
}

bool RenderPipeline::SaveScreenshot(const std::string& path) {
    Image image;
    // A null source asks for the screen; an empty image counts as failure even if the device
    // reports success.
    if (!device_.ReadPixels(nullptr, image) || image.Empty()) {
        Log::Error("Screenshot: the " + std::string(device_.Name()) + " device has no pixels to save");
        return false;
    }
    if (!image.SavePng(path)) return false;
    Log::Info("Screenshot saved to " + path);
    return true;
}

}  // namespace engine
