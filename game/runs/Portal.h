#pragma once
// Portal: the component of a pooled portal entity (with its Entity, a
// DarknessManager and a RecyclableEntity) that opens onto another world. It
// shows the destination inside its ring ("_MainTex": the live view the
// destination camera renders, "_PreviewTex": the world's still picture,
// mixed by "_PreviewBlend"), turns to its selected look when its darkness is
// drained, and raises onSelected when the drained entity dies (it is revived
// at once). PortalsManager plays the passage through it.
//
// Look: ResetPortal (0.01 s after each enable) puts the destination's tint on
// the border and the spiral. Fade(t, fadeInterior): the spiral's alpha 1 - t
// (kept while the manager hides the destination), the interior's colour alpha
// 1 - t or its mask fade t, the halo 0.3 - 0.3 t.
//
// FadeOutAndRemove: the entity despawns with its animation, then 1 s later
// the manager removes the portal, unless it came out of the pool again since.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"

namespace engine {
class Light;
class Material;
class ParticleSystem;
class Renderer;
class Sprite;
class SpriteRenderer;
class Texture;
}  // namespace engine

namespace morvex {

class DarknessManager;
class Entity;
class GameWorld;
class GaugeManager;
class Recyclable;

class Portal : public engine::Component {
public:
    enum class Transition { Seamless = 0, Fading = 1 };

    // authored and live ---------------------------------------------------------
    Transition transition = Transition::Seamless;
    engine::Ref<GameWorld> destination;
    engine::Ref<GameWorld> source;
    float rotationSpeed = 1;  // degrees a second of spawnFX about the depth axis
    engine::Ref<engine::Object> spawnFX;
    engine::Ref<engine::SpriteRenderer> circle;
    engine::Ref<engine::SpriteRenderer> haloFX;
    engine::Ref<engine::Renderer> interior;
    engine::Ref<engine::Renderer> spiral;
    engine::Ref<engine::Light> light;
    engine::Color baseTint{1, 1, 1, 1};
    engine::Color selectedTint{1, 1, 1, 1};
    engine::Ref<engine::ParticleSystem> particles;
    engine::Curve3 transitionCurve;
    std::shared_ptr<engine::Sprite> normalCircle;
    std::shared_ptr<engine::Sprite> selectedCircle;
    float transitionDuration = 3;
    float fadeOutDuration = 1;
    float lightsFade = 0.5f;
    float cameraDistance = 1;
    bool reverse = false;
    bool isOneWay = false;
    bool wentThrough = false;

    engine::Event<Portal*> onSelected;
    engine::Event<Portal*> onGotThrough;

    // look -----------------------------------------------------------------------
    void SetInteriorTexture(std::shared_ptr<engine::Texture> texture);
    void ResetPortal();
    void PreviewBlend(float blend);
    void Fade(float transparency, bool fadeInterior);
    void SetSourceAndDestination(GameWorld* source, GameWorld* destination);

    // gauge, entity and pool ------------------------------------------------------
    void OnDepleted(GaugeManager* darkness);
    void OnDies(Entity* entity);
    void OnDespawn(Recyclable* recyclable);
    void FadeOutAndRemove(float duration, bool removePortal);

    Entity* GetEntity() const { return entity.Get(); }
    // The interior's and spiral's own materials; none without the renderer.
    engine::Material* InteriorMaterial() const;
    engine::Material* SpiralMaterial() const;
    // Counts the portal's lives out of the pool (0 when not pooled).
    uint64_t SpawnLife() const;
    // Set by PortalsManager::RemovePortal: the life it was removed in.
    uint64_t removedLife = 0;
    bool removedOnce = false;

    static void Describe(engine::TypeBuilder<Portal>& t);

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    engine::Ref<DarknessManager> darkness;
    engine::Ref<Entity> entity;
    engine::Ref<Recyclable> recyclable;
};

}  // namespace morvex

template <>
struct engine::EnumNames<morvex::Portal::Transition> {
    static constexpr engine::EnumName<morvex::Portal::Transition> values[] = {{"Seamless", morvex::Portal::Transition::Seamless},
                                                                              {"Fading", morvex::Portal::Transition::Fading}};
};
