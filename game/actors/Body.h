#pragma once
// Body: the visual side of an entity, on the entity's sprite object (a child
// of the entity's object). It owns the main sprite and its child sprites,
// their sorting orders and layers, the colour layers (damage state, two
// overlays and a rim colour, added together), the self glow, the trails and
// particles, the environment tint of the shared sprite material, the blink
// while stunned and the lean toward the entity's target.
//
// Hooks (the frame itself is in engine/core/Frame.h):
//   wake     records every renderer and the sorting orders and layers
//   enable   main sprite white, sorting back, listens to the entity's
//            despawn, death, before-damage and stun events, colour forced
//   disable  the entity back where it stood after the last frame
//   frame    glow switch; the glow's alpha follows the main sprite's
//   late     records positions; the static sprite is shown
//   fixed    lean toward the target
//   camera   lean before a camera draws the body, colour after it drew
// Routines (state ticks, stun blink, glow fade) stop with the object.
//
// Damage states come from the roster (PlayerManager::GetState) by damage
// type; one is shown at a time, by priority, until its duration ends or its
// gauge is full.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/CameraHooks.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace engine {
class ParticleSystem;
class Renderer;
class SpriteRenderer;
}  // namespace engine

namespace morvex {

struct Damage;
class Entity;
class GaugeManager;
class GhostTrail;
class Impact;
class SpecialFX;

class Body : public engine::Component, public engine::RenderObjectHooks {
public:
    // A damage state: shown while an entity suffers a damage of its type.
    struct State {
        std::string name;
        engine::Color color{0, 0, 0, 0};  // added to the body's colour
        int priority = 0;                 // a lower one never replaces the current state
        float duration = 0;               // above 0: ends after this long
        std::string damageType;           // the Damage::type that brings it
        std::string gaugeName;            // the entity's gauge that drives it
        bool staysUntilFull = false;      // ends when that gauge is full
        std::string specialFX;            // template path of a pooled effect; "" for none

        bool SameAs(const State& other) const { return name == other.name && damageType == other.damageType; }
        static void Describe(engine::RecordBuilder<State>& r);
    };

    // authored -------------------------------------------------------------
    engine::Ref<Entity> entity;
    engine::Ref<engine::SpriteRenderer> selfGlowFX;
    std::shared_ptr<engine::Sprite> staticSprite;
    std::shared_ptr<engine::Sprite> selfGlowSprite;
    engine::Color selfGlowColor{1, 1, 1, 1};
    bool selfGlow = false;
    bool applyEnvironmentColor = true;
    bool applyOverlayColor = true;
    float glowFadeDuration = 0.1f;
    engine::Ref<GhostTrail> trail;
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    std::vector<engine::Ref<GhostTrail>> trails;
    std::shared_ptr<engine::Material> trailMaterial;
    engine::Color _overlayColor{0, 0, 0, 0};
    engine::Color _overlay2Color{0, 0, 0, 0};
    engine::Color _rimColor{0, 0, 0, 0};
    float lerpXTowardTarget = 0, lerpYTowardTarget = 0;
    engine::Vector3 lerpOffset{0, 0, 0};
    float blinkFrequency = 0.2f;
    std::vector<engine::Ref<engine::SpriteRenderer>> children;
    bool blinkWhenStun = false;

    // live -----------------------------------------------------------------
    engine::Color stateColor{0, 0, 0, 0};
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Vector3 lastTargetPosition{0, 0, 0};
    std::vector<int> sortingOrder, sortingLayers;  // the main sprite's first, then each child's
    std::vector<engine::Ref<engine::Renderer>> renderers;
    engine::Vector3 entityPosition{0, 0, 0};
    engine::Vector2 _lerpTowardTarget{-1, -1};
    engine::Vector3 previousPosition{0, 0, 0};
    int sortingOrderOffset = 0;
    engine::Ref<GaugeManager> stateGauge;
    std::optional<State> currentState;
    engine::Ref<SpecialFX> specialFX;
    float stateElapsedTime = 0;
    engine::RoutineHandle stateCoroutine, stunCoroutine;

    // colour ---------------------------------------------------------------
    engine::Color rimColor() const { return _rimColor; }
    void SetRimColor(engine::Color value) { _rimColor = value; }
    // Writes the colour layers on the sprites and the world's environment
    // colour; forced, also the trails' material and the particles' colour.
    void UpdateColor(bool force);
    // Sets "_EnvironmentColor" on the shared materials of the sprites, when
    // the main sprite's has it and holds another value.
    void SetEnvironmentColor(engine::Color color);
    // The base colours the glow renderer.
    virtual void SetGlowColor(engine::Color color);
    void UpdateSelfGlow(bool on);

    // damage states ------------------------------------------------------------
    // Null does nothing; a lower priority than the current state's is refused;
    // the current state again restarts its time.
    void UpdateStateWith(const State* state);
    // Stops the state routine, ends its effect, no state.
    void RemoveCurrentState();
    // The static sprite back; no state.
    void Reset();
    // Animator float "StateScale".
    void UpdateState(float scale);

    // sorting ----------------------------------------------------------------
    void ResetSortingOrderAndLayer();
    void OffsetSortingOrder(int offset);
    // Every renderer to the sorting layer at `index` in the project's list;
    // the layers it had are kept until ResetToInitLayer.
    void ApplySortingLayer(int index);
    // In front in the user interface: layer 4, order 11, object layer 5. A
    // second call before ResetToInitLayer keeps what the first one saved.
    void SetToUILayer();
    void ResetToInitLayer();
    // Cutscene actions call it; nothing to do.
    void ApplyLayer(int) {}

    // A template's body: glow, static sprite, rim, trail settings.
    void CopyFrom(const Body& body);

    static void Describe(engine::TypeBuilder<Body>& t);

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnFixedStep() override;
    void OnWillRenderObject(engine::Camera& camera) override;
    void OnRenderObject(engine::Camera& camera) override;

private:
    void Listen(bool on);
    void OnBeforeDamage(Entity* e, Impact* impact, std::vector<Damage>& damages);
    void OnStun(Entity* e);
    void OnEntityGone(Entity* e);
    void OnStateEffectEnd(SpecialFX* fx);
    void SetStateEffect(const State& state);
    void EndStateEffect();
    void ClearState();
    void ShowSprites(bool shown);
    void LerpTowardTarget();
    engine::Routine StateRoutine();
    engine::Routine BlinkRoutine();
    engine::Routine GlowFadeRoutine();

    std::optional<std::vector<int>> initSortingLayers_, initSortingOrders_;
    std::optional<int> initLayer_;
    bool spriteRecorded_ = false;  // sortingOrder[0] is the main sprite's
    bool _selfGlow = false;
    bool glowFading_ = false;
};

// A body with more glow sprites, coloured with the glow.
class CasterBody : public Body {
public:
    std::vector<engine::Ref<engine::SpriteRenderer>> glows;
    void SetGlowColor(engine::Color color) override;
    static void Describe(engine::TypeBuilder<CasterBody>& t);
};

// The roster's list of damage states (content/tables/body_states.json).
struct BodyStates {
    static constexpr const char* filename = "tables/body_states";
    std::vector<Body::State> states;
    static void Describe(engine::RecordBuilder<BodyStates>& r);
};

}  // namespace morvex
