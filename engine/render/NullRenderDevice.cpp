/*
 * Turns the calls of a frame into text events and pass records instead of drawing. BeginFrame
 * moves the previous frame's records to spare lists, and Next hands them out again, so their
 * strings and vectors keep their capacity. A reused record still holds old values, so its fields
 * are cleared or overwritten as it is filled. RenderPass and Blit also add to the frame's draw
 * call count, while Marker adds just an event.
 */
#include "engine/render/NullRenderDevice.h"

#include <stdexcept>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"

namespace engine {

// The body lives in this source file, so a value type used with at() elsewhere needs an explicit
// instantiation below.
template <class V>
const V& ParameterRecord<V>::at(std::string_view name) const {
    if (const V* v = Find(name)) return *v;
    throw std::out_of_range("no recorded parameter " + std::string(name));
}
template class ParameterRecord<float>;
template class ParameterRecord<Color>;
template class ParameterRecord<Vector4>;
template class ParameterRecord<std::string>;

namespace {

// Moves the records of `live` to `spare`, keeping what they hold.
template <class T>
void Recycle(std::vector<T>& live, std::vector<T>& spare) {
    for (T& t : live) spare.push_back(std::move(t));
    live.clear();
}

// The next record of `live`, reusing a spare one when there is one.
template <class T>
T& Next(std::vector<T>& live, std::vector<T>& spare) {
    // A spare comes back with its old contents; the caller must reset what it does not overwrite.
    // The returned reference holds only until `live` grows again.
    if (spare.empty()) return live.emplace_back();
    live.push_back(std::move(spare.back()));
    spare.pop_back();
    return live.back();
}

}  // namespace

void NullRenderDevice::BeginFrame() {
    Recycle(events_, spareEvents_);
    // Items go to their spare list before the passes do. This leaves each recycled pass with an
    // empty item list, which RenderPass relies on when it appends without clearing.
    for (PassRecord& pass : passes_) Recycle(pass.items, spareItems_);
    Recycle(passes_, sparePasses_);
    drawCalls_ = 0;
    ++frames_;
    Texture::TakeFreed();  // nothing to release
}

std::string& NullRenderDevice::NextEvent() {
    std::string& e = Next(events_, spareEvents_);
    e.clear();
    return e;
}

void NullRenderDevice::Marker(CameraHookMarker hook, std::string_view camera) {
    NextEvent().append(MarkerName(hook)).append(" ").append(camera);
}

// The method has the same name as the struct and hides it inside the class, hence `struct` in the
// parameter type.
void NullRenderDevice::RenderPass(const struct RenderPass& pass) {
    NextEvent().append("pass ").append(pass.cameraName);
    PassRecord& rec = Next(passes_, sparePasses_);
    rec.camera = pass.cameraName;
    rec.toTexture = pass.target != nullptr;
    rec.viewport = pass.viewport;
    rec.clearFlags = pass.clearFlags;
    rec.backgroundColor = pass.backgroundColor;
    rec.environment = pass.environment;
    if (pass.list) {
        for (const DrawItem& item : pass.list->items) {
            ItemRecord& r = Next(rec.items, spareItems_);
            // Cleared first because an item without a renderer skips the block below and would
            // otherwise show the previous owner's name.
            r.object.clear();
            r.rendererType.clear();
            if (item.renderer) {
                r.object = item.renderer->Name();
                const TypeInfo* type = Types::Of(*item.renderer);
                r.rendererType = type ? std::string_view(type->name) : std::string_view("Component");
            }
            r.sortingLayer = SortingLayers::IDToName(item.sortingLayer);
            r.sortingOrder = item.sortingOrder;
            r.material.clear();
            r.shader.clear();
            // clear() only resets the count, so Set() writes over old entries and reuses their
            // strings.
            r.floats.clear();
            r.colors.clear();
            r.vectors.clear();
            r.textures.clear();
            if (item.material) {
                r.material = item.material->name;
                r.shader = item.material->GetShader()->Name();
                for (auto& [k, v] : item.material->Floats()) r.floats.Set(k, v);
                for (auto& [k, v] : item.material->Colors()) r.colors.Set(k, v);
                for (auto& [k, v] : item.material->Vectors()) r.vectors.Set(k, v);
                for (auto& [k, v] : item.material->Textures()) r.textures.Set(k, v.texture ? v.texture->name : std::string());
            }
            // A texture given by the item itself wins over the material's main texture; with
            // neither, the record holds empty text.
            const Texture* main = item.mainTexture ? item.mainTexture
                                                   : (item.material ? item.material->GetMainTexture().get() : nullptr);
            r.texture = main ? std::string_view(main->name) : std::string_view();
            // An item with no indices and 2 quads records 12.
            r.indexCount = item.indexCount + 6 * item.quadCount;  // a quad is two triangles
            r.opaque = item.opaque;
            r.tinted = item.tinted;
        }
    }
    // Counts the merged calls, not the items: three items merged into one call add 1.
    rec.drawCalls = static_cast<int>(pass.calls.size());
    drawCalls_ += rec.drawCalls;
}

void NullRenderDevice::Blit(const Texture& source, RenderTexture* destination, const Material* material) {
    std::string& e = NextEvent();
    // A source named "Scene" sent to the screen with the material "Default" reads "blit Scene ->
    // screen with Default".
    e.append("blit ").append(source.name).append(" -> ").append(destination ? std::string_view(destination->name) : "screen");
    if (material) e.append(" with ").append(material->name);
    ++drawCalls_;
}

}  // namespace engine
