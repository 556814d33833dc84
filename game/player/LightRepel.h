#pragma once
// LightRepel: the pooled object of one repel, taken from the pool at the
// caster's centre by RepelSkill. It carries two circle triggers with their
// impacts: a small strong zone that exists for one frame, and a wider light
// zone that exists a little longer. It reports what it touches; the pushes
// and returns of bullets are the spell reactions' (SpellsManager), which
// read the damages' types.
//
// One life:
//   enabled   listens to its despawn and both impacts, forgets what they
//             touched and its strong hits, restarts the light zone's
//             contacts, starts the collider routine, raises onActive
//   routine   end of the first frame: the special effect (scaled like the
//             light zone, in repelColor) and the strong zone on; end of the
//             next frame: light on, strong off; repelCollisionDuration
//             later: both off
//   frame     follows the caster's centre point; a repel whose caster is
//             gone stays where it is
//   despawn   by the pooled object's own settings; onDespawn
// A touched entity with repelFactor 0 is neither reported nor unfrozen. An
// entity the strong zone touched is not reported again by the light zone.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Type.h"
#include "game/actors/Damage.h"
#include "game/base/ExtendedBehaviour.h"

namespace engine {
class Collider;
class Light;
class SpriteRenderer;
}  // namespace engine

namespace morvex {

class Entity;
class Impact;
class Recyclable;
class RepelModel;

class LightRepel : public ExtendedBehaviour {
public:
    static inline engine::Event<> onActive;  // every repel object enabled; cleared between tests (Statics)

    // authored ------------------------------------------------------------------
    engine::Ref<Recyclable> recyclable;
    engine::Ref<Impact> lightImpact, strongImpact;  // the strong one keeps its template's damages
    engine::Ref<RepelModel> model;                  // this object's own copy
    engine::Ref<engine::Collider> lightCollider, strongCollider;  // scaled by the radii
    engine::Ref<engine::SpriteRenderer> sigils;
    engine::Ref<engine::Light> light;
    std::vector<engine::Ref<engine::SpriteRenderer>> repelRenderers;
    engine::Color repelColor = engine::Color::White();  // the special effect's tint
    float repelCollisionDuration = 0.1f;
    float radiusFactor = 1;

    // live ------------------------------------------------------------------------
    engine::Ref<Recyclable> specialFX;  // from the model
    std::vector<engine::Ref<Entity>> strongRepelEntities;
    engine::Ref<Entity> entity;  // the caster

    // events ----------------------------------------------------------------------
    // The entity, the damage that reached it, the distance between its centre
    // and the caster's, and a throw angle away from the repel.
    engine::Event<Entity*, const Damage&, float, float> onRepelEntity;
    engine::Event<Entity*, const Damage&, float, float> onEarthRepel;
    engine::Event<> onDespawn;

    // commands --------------------------------------------------------------------
    // The caster becomes the sender of both impacts.
    void SetEntity(Entity* caster);
    // The own model copies `m` when given; then the model is applied.
    void SetModel(const RepelModel* m);
    // The own model blended toward `m` at t, then applied.
    void LerpWithModel(const RepelModel& m, float t);
    void SetColors(engine::Color sigilsColor, engine::Color color);
    void SetLightDamages(const std::vector<Damage>& damages);
    // Both zones' scales, times radiusFactor.
    void SetRadius(float lightRadius, float strongRadius);

    // Either impact delivered damages to an entity.
    void OnDamages(Entity* touched, std::vector<Damage>& damages);

    static void Describe(engine::TypeBuilder<LightRepel>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void ApplyModel();
    void ListenToImpacts(bool listen);
    void OnRecycled(Recyclable* self);
    engine::Routine ColliderRoutine();
    bool IsStrongRepelled(const Entity* e) const;
};

}  // namespace morvex
