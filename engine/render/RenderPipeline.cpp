#include "engine/render/RenderPipeline.h"

#include <algorithm>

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

bool OutsideView(const Bounds& b, const glm::mat4& viewProj) {
    const Vector3 lo = b.Min(), hi = b.Max();
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 c = viewProj * glm::vec4((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z, 1);
        outside[0] += c.x < -c.w;
        outside[1] += c.x > c.w;
        outside[2] += c.y < -c.w;
        outside[3] += c.y > c.w;
        outside[4] += c.z < -c.w;
        outside[5] += c.z > c.w;
    }
    for (int n : outside)
        if (n == 8) return true;
    return false;
}

std::vector<CameraHooks*> HooksOf(Camera& camera) {
    std::vector<CameraHooks*> out;
    for (auto& c : camera.GetObject()->Components())
        if (c->IsActiveAndEnabled())
            if (auto* h = dynamic_cast<CameraHooks*>(c.get())) out.push_back(h);
    return out;
}

}  // namespace

RenderPipeline::RenderPipeline(World& world, RenderDevice& device) : world_(world), device_(device) {
    lateSystem_ = world_.AddSystem(SystemPhase::Late, [this] { PrepareFrame(); });
    renderSystem_ = world_.AddSystem(SystemPhase::Render, [this] { RenderFrame(); });
    current = this;
    Screen::SetDevice(&device_);
}

RenderPipeline::~RenderPipeline() {
    world_.RemoveSystem(lateSystem_);
    world_.RemoveSystem(renderSystem_);
    if (current == this) current = nullptr;
    if (Screen::Device() == &device_) Screen::SetDevice(nullptr);
}

RenderPipeline* RenderPipeline::Current() { return current; }

void RenderPipeline::PrepareFrame() {
    const float dt = Time::DeltaTime();
    for (Component* c : std::vector<Component*>(world_.OrderedComponents()))
        if (c->IsAlive() && c->IsActiveAndEnabled())
            if (auto* r = dynamic_cast<Renderer*>(c)) r->PrepareFrame(dt);
}

void RenderPipeline::RenderFrame() {
    stats_ = {};
    device_.BeginFrame();
    for (Camera* camera : Camera::AllCameras(world_)) {
        if (!camera->IsAlive() || !camera->IsActiveAndEnabled()) continue;
        RenderCamera(*camera);
        ++stats_.cameras;
    }
    device_.EndFrame();
    stats_.drawCalls = device_.DrawCallsThisFrame();
}

void RenderPipeline::CollectAndSort(Camera& camera) {
    list_.Clear();
    const glm::mat4 viewProj = camera.ViewProjection();
    uint64_t sequence = 0;
    for (Component* c : world_.OrderedComponents()) {
        ++sequence;
        auto* r = dynamic_cast<Renderer*>(c);
        if (!r || !r->IsActiveAndEnabled()) continue;
        const int layer = r->GetObject()->layer;
        if (layer < 0 || layer > 31 || !(camera.cullingMask & (1u << layer))) continue;
        if (OutsideView(r->WorldBounds(), viewProj)) continue;
        const size_t before = list_.items.size();
        r->Emit(list_, camera);
        for (size_t i = before; i < list_.items.size(); ++i) list_.items[i].sequence = sequence;
    }
    std::stable_sort(list_.items.begin(), list_.items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        // Ties have no set order: group them by what they are drawn with, so they batch.
        if (a.material != b.material) return a.material->Id() < b.material->Id();
        if (a.mainTexture != b.mainTexture)
            return (a.mainTexture ? a.mainTexture->Id() : 0) < (b.mainTexture ? b.mainTexture->Id() : 0);
        return a.sequence < b.sequence;
    });
    // Indices in drawing order, so merged calls read one contiguous range.
    sortedIndices_.clear();
    sortedIndices_.reserve(list_.indices.size());
    for (DrawItem& item : list_.items) {
        const uint32_t first = static_cast<uint32_t>(sortedIndices_.size());
        sortedIndices_.insert(sortedIndices_.end(), list_.indices.begin() + item.firstIndex,
                              list_.indices.begin() + item.firstIndex + item.indexCount);
        item.firstIndex = first;
    }
    list_.indices.swap(sortedIndices_);
}

void RenderPipeline::RenderCamera(Camera& camera) {
    const std::string& name = camera.Name();
    std::vector<CameraHooks*> hooks = HooksOf(camera);

    device_.Marker("OnPreCull " + name);
    for (CameraHooks* h : hooks) h->OnPreCull(camera);
    if (!camera.IsAlive() || !camera.IsActiveAndEnabled()) return;

    CollectAndSort(camera);

    device_.Marker("OnPreRender " + name);
    for (CameraHooks* h : hooks) h->OnPreRender(camera);

    std::vector<CameraHooks*> imageHooks;
    for (CameraHooks* h : hooks)
        if (h->ReceivesRenderImage()) imageHooks.push_back(h);

    struct RenderPass pass;
    pass.cameraName = name;
    pass.clearFlags = camera.clearFlags;
    pass.backgroundColor = camera.backgroundColor;
    pass.view = camera.WorldToCameraMatrix();
    pass.projection = camera.ProjectionMatrix();
    pass.environment = {RenderSettings::ambientLight, RenderSettings::fog,        RenderSettings::fogColor,
                        RenderSettings::fogMode,      RenderSettings::fogDensity, RenderSettings::fogStartDistance,
                        RenderSettings::fogEndDistance};
    const Rect pixels = camera.PixelRect();
    if (imageHooks.empty()) {
        pass.target = camera.targetTexture.get();
        pass.viewport = pixels;
    } else {
        pass.target = TemporaryTexture(0, static_cast<int>(pixels.width), static_cast<int>(pixels.height));
        pass.viewport = Rect(0, 0, pixels.width, pixels.height);
    }
    pass.list = &list_;
    for (uint32_t i = 0; i < list_.items.size(); ++i) {
        const DrawItem& item = list_.items[i];
        const Texture* texture = item.mainTexture;
        if (!pass.calls.empty()) {
            DrawCall& last = pass.calls.back();
            if (last.material == item.material && last.mainTexture == texture &&
                last.firstIndex + last.indexCount == item.firstIndex) {
                last.indexCount += item.indexCount;
                ++last.itemCount;
                continue;
            }
        }
        pass.calls.push_back({item.material, texture, item.firstIndex, item.indexCount, i, 1});
    }
    stats_.items += static_cast<int>(list_.items.size());
    device_.RenderPass(pass);

    device_.Marker("OnPostRender " + name);
    for (CameraHooks* h : hooks) h->OnPostRender(camera);

    RenderTexture* source = pass.target;
    for (size_t i = 0; i < imageHooks.size(); ++i) {
        const bool last = i + 1 == imageHooks.size();
        RenderTexture* destination = last ? camera.targetTexture.get()
                                          : TemporaryTexture(static_cast<int>((i + 1) % 2), source->Width(), source->Height());
        device_.Marker("OnRenderImage " + name);
        imageHooks[i]->OnRenderImage(camera, *source, destination);
        source = destination;
    }
}

RenderTexture* RenderPipeline::TemporaryTexture(int index, int width, int height) {
    if (static_cast<int>(temporaries_.size()) <= index) temporaries_.resize(index + 1);
    auto& t = temporaries_[index];
    if (!t || t->Width() != width || t->Height() != height) {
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
    if (!device_.ReadPixels(nullptr, image) || image.Empty()) {
        Log::Error("Screenshot: the " + std::string(device_.Name()) + " device has no pixels to save");
        return false;
    }
    if (!image.SavePng(path)) return false;
    Log::Info("Screenshot saved to " + path);
    return true;
}

}  // namespace engine
