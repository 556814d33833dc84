#pragma once
// Animator: runs an AnimatorController on its object: parameters, one state
// per layer, transitions, clip events and animated values.
//
// When it runs: in its own frame hook (phase 4, Frame.h), in component
// order like every other frame hook, with the scaled frame time times
// `speed`. So a trigger set by an earlier component in the same frame is
// seen this frame, one set by a later component the next frame; animated
// values written here are seen by the late hooks of this frame. Update(dt)
// advances it by hand (a paused menu can pass the unscaled time).
//
// One update, layer by layer (0 first):
//  1. the playhead advances by dt × speed × the state's speed × its speed
//     parameter; the events it crosses are raised in time order, each pass
//     of a looping clip raising them again. A state entered at its start
//     raises its events at time 0 on its first advance. Nothing advances, and
//     nothing is raised, at a speed of 0 or below.
//  2. the first transition whose conditions hold (any-state ones first) is
//     taken, using up its triggers; the new state starts at its offset and
//     advances from the next update.
//  3. the clips' curves are written to their fields (layers above 0 blend by
//     their weight), and each sprite track sets its SpriteRenderer's sprite
//     to that of its last key at or before the playhead (nothing before the
//     first key). Layers are written in order, so when several key one
//     renderer the last layer wins; a layer above 0 keys sprites only at a
//     weight of 0.5 or more. A looping clip wraps the playhead into the clip
//     first; at speed 0 the playhead stays, and so does the sprite.
// Play() jumps: it sets the state and time at once and raises nothing for
// the part jumped over (nor at the point it lands on, unless that is the
// state's start).
//
// Events are delivered to every woken component of the animator's object
// whose registered type has the method (Type.h), enabled or not: a component
// that disables itself in one event still hears the next. An event nobody
// takes is reported once per method. A handler may Play, set parameters,
// swap the controller or disable the animator: the rest of that layer's
// events for this update are then dropped.
//
// Parameters named in a controller keep their value until set; setting or
// reading one the controller lacks (or of another type) does nothing and
// reads 0 / false. Enabling the animator starts it afresh: every layer in its
// default state at time 0, every parameter at its default.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

struct AnimatorStateInfo {
    std::string name;
    int shortNameHash = 0;
    int fullPathHash = 0;
    float normalizedTime = 0;  // grows past 1 in a state that does not loop
    float length = 0;          // seconds
    bool loop = false;
    bool IsName(std::string_view n) const { return StateHash(n) == shortNameHash || StateHash(n) == fullPathHash; }
};

class Animator : public Component {
public:
    // controller ------------------------------------------------------------
    // Starts afresh with `c` (null: the animator does nothing) and drops the override set.
    void SetController(std::shared_ptr<const AnimatorController> c);
    const AnimatorController* Controller() const { return controller.value.get(); }
    // Swaps in an override set's clips. When the set's controller is not the
    // current one, it is a controller swap (afresh); otherwise states, times
    // (normalised) and parameters are kept. Null restores the plain clips.
    void SetOverrides(std::shared_ptr<const AnimatorOverrideController> set);
    const AnimatorOverrideController* Overrides() const { return overrides_.get(); }

    // parameters ------------------------------------------------------------
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    bool GetBool(std::string_view name) const;  // a trigger: whether it is set
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // states ------------------------------------------------------------------
    int LayerCount() const;
    int GetLayerIndex(std::string_view layer) const;  // -1 when missing
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    bool HasState(int layer, int shortNameHash) const;
    // Jumps to the state at the normalised time (see above). A missing state
    // or layer is reported and changes nothing.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    void Play(int shortNameHash, int layer, float normalizedTime = 0);
    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    // StateHash (AnimatorController.h).
    static int StringToHash(std::string_view name) { return StateHash(name); }

    // stepping ----------------------------------------------------------------
    void Update(float deltaTime);

    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }

    static void Describe(TypeBuilder<Animator>& t);

    // fields ------------------------------------------------------------------
    Asset<AnimatorController> controller;  // content path of the controller
    float speed = 1;

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    struct Layer {
        int state = 0;
        double time = 0;      // seconds into the state
        double advancedFrom = 0;
        bool fresh = true;    // entered at its start, nothing raised yet
        bool advanced = false;
        uint32_t generation = 0;
        float weight = 1;
    };
    struct Parameter {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Binding {
        Ref<Object> object;
        Ref<Component> component;  // null for "Transform"
        const FieldInfo* field = nullptr;
        int transform = -1;  // 0 localPosition, 1 localScale, 2 localEulerAngles
        int channel = -1;
        bool switchesEnabled = false;  // the curve's field is "enabled"
        bool valid = false;
    };

    void Restart();
    const AnimationClip* ClipOf(const AnimatorState& s) const;
    double LengthOf(const AnimatorState& s) const;
    void Enter(int layer, int state, float normalizedTime);
    bool Advance(int layer, float dt);  // false when the update must stop
    void Transition(int layer);
    bool Holds(const AnimatorTransition& t, const Layer& l, const AnimatorState& s) const;
    bool Raise(const ClipEvent& e);
    void ApplyCurves();
    void ApplySprites(const AnimationClip& clip, std::span<const Binding> binds, double t, float weight);
    std::vector<Binding>& BindingsOf(const AnimationClip& clip);
    Binding Bind(const AnimatedCurve& curve);
    Binding BindSprite(const SpriteTrack& track);
    Parameter* Find(std::string_view name, AnimatorParameterType type);
    const Parameter* Find(std::string_view name, AnimatorParameterType type) const;

    std::shared_ptr<const AnimatorOverrideController> overrides_;
    std::vector<Layer> layers_;
    std::vector<Parameter> params_;
    std::unordered_map<const AnimationClip*, std::vector<Binding>> bindings_;
    std::vector<std::string> reported_;  // methods and curves already reported
    const AnimatorController* running_ = nullptr;  // the controller layers_ was built for
    uint64_t epoch_ = 0;  // bumped when the controller or clips change
};

// Registers Animator and the content loaders of controllers and override
// sets (engine/content Resources). The app calls it once at start-up.
void RegisterAnimationTypes();

}  // namespace engine
