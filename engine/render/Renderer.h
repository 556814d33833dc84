#pragma once
// Renderer: the base of everything a camera draws (sprites, meshes, text,
// particles, trails). It holds what every drawn thing sorts by (sorting
// layer id and order, see SortingLayers.h) and its material, reports its
// world bounds for culling, and writes its geometry into the camera's
// DrawList (RenderPipeline.h). Drawn only while active and enabled, and only
// by cameras whose culling mask holds its object's layer.
//
// Materials: `sharedMaterial` may be shared by many renderers (null: the
// default material). GetMaterial() gives this renderer its own copy the
// first time it is called, so changing it changes this renderer alone.
// Content names the shared material by path (field "material",
// RenderAssets.h); a loaded material is shared by every renderer naming it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/SortingLayers.h"

namespace engine {

class Camera;
class RenderObjectHooks;

class Renderer : public Component {
public:
    // Enabled renderers of a world: world.Live<Renderer>() (ComponentList.h).
    Renderer() { JoinList<Renderer>(); }

    // sorting --------------------------------------------------------------
    int sortingLayerID = SortingLayers::DefaultID();
    int sortingOrder = 0;
    std::string SortingLayerName() const;
    // Unknown names keep the current layer (and log).
    void SetSortingLayerName(std::string_view name);

    // material -------------------------------------------------------------
    std::shared_ptr<Material> sharedMaterial;
    Material* GetMaterial();
    const Material& DrawMaterial() const;

    // per-camera hooks of what this renderer shows (CameraHooks.h); adding
    // one twice registers it once. Not owned.
    void AddRenderObjectHooks(RenderObjectHooks* hooks);
    void RemoveRenderObjectHooks(RenderObjectHooks* hooks);
    const std::vector<RenderObjectHooks*>& GetRenderObjectHooks() const { return renderObjectHooks_; }

    // drawing --------------------------------------------------------------
    virtual Bounds WorldBounds() const = 0;
    // Appends geometry and one item (or none) for this camera.
    virtual void Emit(DrawList& list, const Camera& camera) = 0;
    // Work before drawing (simulation, rebuilding); called once per frame
    // from the pipeline's late system, after the late-frame hooks.
    virtual void PrepareFrame(float /*deltaTime*/) {}

    static void Describe(TypeBuilder<Renderer>& t);

protected:
    // Shared by renderers: item for the geometry appended since `firstIndex`.
    void PushItem(DrawList& list, const Camera& camera, uint32_t firstIndex, const Texture* mainTexture) const;
    // The same for one quad, appended here; `position` is the transform's
    // world position (which a renderer may have kept).
    void PushQuad(DrawList& list, const Camera& camera, const Quad& quad, const Texture* mainTexture, Vector3 position) const;

private:
    // Fills a fresh item in place (the list's own, no copy).
    void FillItem(DrawItem& item, const Camera& camera, const Texture* mainTexture, Vector3 position) const;

    std::shared_ptr<Material> ownMaterial_;
    std::vector<RenderObjectHooks*> renderObjectHooks_;
};

}  // namespace engine
