#include "engine/render/NullRenderDevice.h"

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"

namespace engine {

void NullRenderDevice::BeginFrame() {
    events_.clear();
    passes_.clear();
    drawCalls_ = 0;
    ++frames_;
    Texture::TakeFreed();  // nothing to release
}

void NullRenderDevice::RenderPass(const struct RenderPass& pass) {
    events_.push_back("pass " + pass.cameraName);
    PassRecord rec;
    rec.camera = pass.cameraName;
    rec.toTexture = pass.target != nullptr;
    rec.viewport = pass.viewport;
    rec.clearFlags = pass.clearFlags;
    rec.backgroundColor = pass.backgroundColor;
    rec.environment = pass.environment;
    if (pass.list) {
        for (const DrawItem& item : pass.list->items) {
            ItemRecord r;
            if (item.renderer) {
                r.object = item.renderer->Name();
                r.rendererType = item.renderer->TypeName();
            }
            r.sortingLayer = SortingLayers::IDToName(item.sortingLayer);
            r.sortingOrder = item.sortingOrder;
            if (item.material) {
                r.material = item.material->name;
                r.shader = item.material->GetShader()->Name();
                for (auto& [k, v] : item.material->Floats()) r.floats[k] = v;
                for (auto& [k, v] : item.material->Colors()) r.colors[k] = v;
                for (auto& [k, v] : item.material->Vectors()) r.vectors[k] = v;
                for (auto& [k, v] : item.material->Textures()) r.textures[k] = v.texture ? v.texture->name : "";
            }
            const Texture* main = item.mainTexture ? item.mainTexture
                                                   : (item.material ? item.material->GetMainTexture().get() : nullptr);
            r.texture = main ? main->name : "";
            r.indexCount = item.indexCount;
            rec.items.push_back(std::move(r));
        }
    }
    rec.drawCalls = static_cast<int>(pass.calls.size());
    drawCalls_ += rec.drawCalls;
    passes_.push_back(std::move(rec));
}

void NullRenderDevice::Blit(const Texture& source, RenderTexture* destination, const Material* material) {
    events_.push_back("blit " + source.name + " -> " + (destination ? destination->name : std::string("screen")) +
                      (material ? " with " + material->name : std::string()));
    ++drawCalls_;
}

}  // namespace engine
