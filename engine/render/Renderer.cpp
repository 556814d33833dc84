/*
 * Supplies what concrete renderers share: sorting keys, the choice of material and the building of
 * draw items. A renderer appends indices to the camera's DrawList and then calls PushItem, or
 * hands a single quad to PushQuad; both use FillItem, so items from either path carry the same
 * keys.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"

namespace engine {

std::string Renderer::SortingLayerName() const { return SortingLayers::IDToName(sortingLayerID); }

void Renderer::SetSortingLayerName(std::string_view name) {
    const int id = SortingLayers::NameToID(name);
    if (id < 0) return;
    sortingLayerID = id;
}

Material* Renderer::GetMaterial() {
    // The copy is made again whenever sharedMaterial no longer points at it: assign another
    // material, or null, and the next call copies that one or the default. Afterwards
    // sharedMaterial is the copy itself, so DrawMaterial() draws with it.
    if (!ownMaterial_ || sharedMaterial != ownMaterial_) {
        ownMaterial_ = std::make_shared<Material>(sharedMaterial ? *sharedMaterial : *Material::Default());
        ownMaterial_->name = (sharedMaterial ? sharedMaterial->name : Material::Default()->name) + " (Instance)";
        sharedMaterial = ownMaterial_;
    }
    return ownMaterial_.get();
}

void Renderer::AddRenderObjectHooks(RenderObjectHooks* hooks) {
    if (!hooks || std::find(renderObjectHooks_.begin(), renderObjectHooks_.end(), hooks) != renderObjectHooks_.end()) return;
    renderObjectHooks_.push_back(hooks);
}

void Renderer::RemoveRenderObjectHooks(RenderObjectHooks* hooks) { std::erase(renderObjectHooks_, hooks); }

const Material& Renderer::DrawMaterial() const { return sharedMaterial ? *sharedMaterial : *Material::Default(); }

void Renderer::FillItem(DrawItem& item, const Camera& camera, const Texture* mainTexture, Vector3 position) const {
    item.renderer = this;
    // The item keeps plain pointers, so the renderer, its material and the texture must outlive
    // the use of the list.
    item.material = &DrawMaterial();
    item.mainTexture = mainTexture;
    item.sortingLayer = sortingLayerID;
    item.sortingOrder = sortingOrder;
    item.depth = camera.DepthOf(position);
}

void Renderer::PushItem(DrawList& list, const Camera& camera, uint32_t firstIndex, const Texture* mainTexture) const {
    // The caller notes the index count before appending: 12 before and 18 now gives an item of 6
    // indices from 12. Nothing appended means no item.
    const uint32_t count = static_cast<uint32_t>(list.indices.size()) - firstIndex;
    if (count == 0) return;
    DrawItem& item = list.items.emplace_back();
    FillItem(item, camera, mainTexture, GetTransform().Position());
    item.firstIndex = firstIndex;
    item.indexCount = count;
}

void Renderer::PushQuad(DrawList& list, const Camera& camera, const Quad& quad, const Texture* mainTexture,
                        Vector3 position) const {
    DrawItem& item = list.items.emplace_back();
    FillItem(item, camera, mainTexture, position);
    // Read before the push, so with 5 quads already listed the new one is number 5.
    item.firstQuad = static_cast<uint32_t>(list.quads.size());
    item.quadCount = 1;
    list.quads.push_back(quad);
}

void Renderer::Describe(TypeBuilder<Renderer>& t) {
    t.Field("sortingLayerID", &Renderer::sortingLayerID);
    t.Field("sortingOrder", &Renderer::sortingOrder);
    t.Field("material", &Renderer::sharedMaterial);  // a material file by path (RenderAssets.h)
}

}  // namespace engine
