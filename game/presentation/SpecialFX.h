#pragma once
// SpecialFX: a pooled one-shot visual effect: an animated object (sprites and
// particle systems driven by an animator) taken from the object pool, placed
// on a parent object it then follows, tinted, played through three phases and
// returned to the pool.
//
// Phases: Start (after spawn) -> Idle (only through startState Idle) -> End
// -> back in the pool. End comes from End(...), the idle timer, a startState
// of End (at the end of the first frame), `forceEnd`, or the followed parent's
// object going inactive; an effect ends once per life. End(true) gives the
// end animation 5 s of game time, then the effect despawns; End(false) leaves
// the return to the template's animation or the caller. Entering
// GameState::GameOver despawns every enabled effect at once.
//
// After all other per-frame work (late phase) the effect ends when asked or
// when its parent went inactive, then takes its parent's position (rotation
// with applyParentRotation, mirrored x scale with flipWithParent).
//
// Disabling the object (despawn, Hide, Show) stops the voices it started
// (newest first), stops listening to the game state and resets the phase to
// Start. Animator triggers: "Idle", "End", "Despawn".

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Type.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/base/GameState.h"
#include "game/base/Recyclable.h"
#include "game/presentation/Audio.h"

namespace morvex {

class SpecialFX : public engine::Component {
public:
    enum class State { Start = 0, Idle = 1, End = 2 };

    // authored ----------------------------------------------------------------
    State startState = State::Start;
    float idleDuration = 0;  // above 0: an idle effect ends by itself after this long (game time)
    bool flipWithParent = true;
    std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;

    // state -------------------------------------------------------------------
    State currentState = State::Start;
    bool forceEnd = false;  // authored animations may set it
    engine::Ref<engine::Object> parent;
    engine::Ref<engine::Animator> animator;
    engine::RoutineHandle endCoroutine;
    bool applyParentRotation = true;
    std::vector<engine::Ref<Audio>> sounds;

    // events ------------------------------------------------------------------
    engine::Event<SpecialFX*> onEnd;

    // spawning ----------------------------------------------------------------
    // An instance of the template's pooled object at the origin, following
    // `parent` (rotation too), at a uniform scale, tinted (a colour of
    // (0, 0, 0, 0) means white). Null when the pool gives nothing.
    static SpecialFX* Spawn(Recyclable* prefab, engine::Object* parent, float scale, engine::Color color);
    template <class T>
    static T* Spawn(Recyclable* prefab, engine::Object* parent, float scale, engine::Color color) {
        return dynamic_cast<T*>(Spawn(prefab, parent, scale, color));
    }

    // placement and look --------------------------------------------------------
    void SetParent(engine::Object* newParent, bool applyRotations);
    engine::Object* GetParent() const { return parent.Get(); }
    void SetScale(float scale);
    void SetColor(engine::Color color);

    // phases ------------------------------------------------------------------
    // Restarts the effect as if newly spawned, following `newParent`.
    void Show(engine::Object* newParent);
    void Hide();
    void End(bool despawn);
    void DespawnAnimation();
    void Despawn();

    // sounds ------------------------------------------------------------------
    void PlaySound(engine::AudioClipPtr clip);
    void StopSound(Audio* voice);

    static void Describe(engine::TypeBuilder<SpecialFX>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;

private:
    void Idle();
    void StopPendingEnd();
    void ApplyParentTransform();
    void OnGameStateChange(GameState state);
    engine::Routine EndAtEndOfFrame();
    engine::Routine EndAfterIdle();
};

}  // namespace morvex
