/*
 * Runs a controller's layers of states on an object and writes the values of the playing clips
 * into its components. Update takes the layers in order, moving each one's time on, raising the
 * events it passed and taking at most one transition, and then applies curves and sprite tracks.
 * Event handlers may swap the controller or play another state in the middle of this, so epoch_
 * marks a change of the whole animator and a layer's generation marks a newly entered state.
 * Lookups from curve to component are kept per clip in bindings_ until a restart or new overrides.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <span>

#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
// A tiny looping clip under a long frame raises its events at most this many
// passes per update; the older passes are skipped.
constexpr int64_t kMaxPassesPerUpdate = 256;
}  // namespace

// ===========================================================================
// controller and overrides

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    // The override set is dropped even when the same controller is passed again, and all layers
    // and parameters start over.
    controller.value = std::move(c);
    overrides_.reset();
    Restart();
}

// A set made for another controller brings that controller in and restarts. With nothing running
// the set is only stored. Otherwise the clips are swapped in place, and a null set brings back the
// controller's own clips.
void Animator::SetOverrides(std::shared_ptr<const AnimatorOverrideController> set) {
    if (set && set->controller.get() != running_) {
        controller.value = set->controller;
        overrides_ = std::move(set);
        Restart();
        return;
    }
    if (!running_) {
        overrides_ = std::move(set);
        return;
    }
    // Same states, other clips: keep where each layer stands, in normalised time.
    std::vector<double> normalised;
    // Normalised time is taken with the old clips before the swap and turned back with the new
    // ones after it. A layer 0.5 s into a 2 s clip stands at 0.25 and goes on at 1 s of a 4 s
    // replacement; whole loop passes carry over the same way.
    for (size_t l = 0; l < layers_.size(); ++l)
        normalised.push_back(layers_[l].time / LengthOf(running_->layers[l].states[layers_[l].state]));
    overrides_ = std::move(set);
    for (size_t l = 0; l < layers_.size(); ++l)
        layers_[l].time = normalised[l] * LengthOf(running_->layers[l].states[layers_[l].state]);
    // The cache is keyed by clip address, and the states may now resolve to other clips.
    bindings_.clear();
    // Tells an Update that is running, if one of its handlers called this, that the clip it is
    // walking is no longer the current one.
    ++epoch_;
}

// Puts parameters back to their defaults and layers into their default states. With no controller
// the lists stay empty, which LayerCount and Find then reflect.
void Animator::Restart() {
    ++epoch_;
    running_ = controller.value.get();
    bindings_.clear();
    layers_.clear();
    params_.clear();
    // An override set maps the clips of one controller, so it cannot stay when `controller` was
    // assigned directly to another one.
    if (overrides_ && overrides_->controller.get() != running_) overrides_.reset();
    if (!running_) return;
    // params_ runs parallel to the controller's parameter list and is indexed by the same numbers.
    // Triggers start unset, because only a Bool takes its default here.
    for (const AnimatorParameter& p : running_->parameters)
        params_.push_back({p.defaultFloat, p.defaultInt, p.type == AnimatorParameterType::Bool && p.defaultBool});
    for (const AnimatorLayer& l : running_->layers) {
        Layer state;
        state.state = l.defaultState;
        state.weight = l.weight;
        layers_.push_back(state);
    }
}

// Clip lookups go through here so that overrides apply to events, lengths and curves alike. Null
// means that the state has no clip.
const AnimationClip* Animator::ClipOf(const AnimatorState& s) const {
    if (!s.clip) return nullptr;
    return overrides_ ? overrides_->Resolve(s.clip.get()) : s.clip.get();
}

// A state without a clip counts as one second long, so divisions by the length hold and exit times
// still work, read as seconds.
double Animator::LengthOf(const AnimatorState& s) const {
    const AnimationClip* clip = ClipOf(s);
    return clip ? clip->length : 1.0;
}

// ===========================================================================
// parameters

Animator::Parameter* Animator::Find(std::string_view name, AnimatorParameterType type) {
    // The type has to match as well as the name: SetBool on a trigger finds nothing and is
    // silently ignored, as is an unknown name.
    if (!running_) return nullptr;
    int i = running_->FindParameter(name);
    if (i < 0 || running_->parameters[i].type != type || i >= static_cast<int>(params_.size())) return nullptr;
    return &params_[i];
}

// The other overload changes nothing itself, so casting const away only reuses its lookup.
const Animator::Parameter* Animator::Find(std::string_view name, AnimatorParameterType type) const {
    return const_cast<Animator*>(this)->Find(name, type);
}

// The trigger stays set over any number of updates until a transition that has it as a condition
// is taken, ResetTrigger is called or the animator restarts.
void Animator::SetTrigger(std::string_view name) {
    if (auto* p = Find(name, AnimatorParameterType::Trigger)) p->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (auto* p = Find(name, AnimatorParameterType::Trigger)) p->b = false;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (auto* p = Find(name, AnimatorParameterType::Bool)) p->b = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (auto* p = Find(name, AnimatorParameterType::Int)) p->i = value;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (auto* p = Find(name, AnimatorParameterType::Float)) p->f = value;
}
// Reads triggers as well as bools, although SetBool writes only bools.
bool Animator::GetBool(std::string_view name) const {
    if (auto* p = Find(name, AnimatorParameterType::Bool)) return p->b;
    if (auto* p = Find(name, AnimatorParameterType::Trigger)) return p->b;
    return false;
}
int Animator::GetInteger(std::string_view name) const {
    auto* p = Find(name, AnimatorParameterType::Int);
    return p ? p->i : 0;
}
float Animator::GetFloat(std::string_view name) const {
    auto* p = Find(name, AnimatorParameterType::Float);
    return p ? p->f : 0.0f;
}
bool Animator::HasParameter(std::string_view name) const { return running_ && running_->FindParameter(name) >= 0; }

// ===========================================================================
// states

int Animator::LayerCount() const { return static_cast<int>(layers_.size()); }

int Animator::GetLayerIndex(std::string_view layer) const {
    if (!running_) return -1;
    for (size_t i = 0; i < running_->layers.size(); ++i)
        if (running_->layers[i].name == layer) return static_cast<int>(i);
    return -1;
}

// The base layer counts as full weight whatever its controller entry says, as it does in
// ApplyCurves.
float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return 0;
    return layer == 0 ? 1.0f : layers_[layer].weight;
}

// Layer 0 is ignored because its weight is fixed at 1.
void Animator::SetLayerWeight(int layer, float weight) {
    if (layer > 0 && layer < LayerCount()) layers_[layer].weight = Clamp01(weight);
}

bool Animator::HasState(int layer, int shortNameHash) const {
    if (!running_ || layer < 0 || layer >= static_cast<int>(running_->layers.size())) return false;
    return running_->layers[layer].FindState(shortNameHash) >= 0;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    // Checked here as well as in the hash overload so that the warning can give the state's name,
    // which its hash cannot tell.
    if (!running_ || layer < 0 || layer >= LayerCount() || running_->layers[layer].FindState(StateHash(state)) < 0) {
        Log::Warning("Animator on " + GetObject()->Path() + ": no state \"" + std::string(state) + "\" on layer " +
                     std::to_string(layer) + " to play");
        return;
    }
    Play(StateHash(state), layer, normalizedTime);
}

void Animator::Play(int shortNameHash, int layer, float normalizedTime) {
    int index = running_ && layer >= 0 && layer < LayerCount() ? running_->layers[layer].FindState(shortNameHash) : -1;
    if (index < 0) {
        Log::Warning("Animator on " + GetObject()->Path() + ": no state of hash " + std::to_string(shortNameHash) +
                     " on layer " + std::to_string(layer) + " to play");
        return;
    }
    // Negative, NaN and infinite start times all become 0, so the state starts from its beginning.
    Enter(layer, index, std::isfinite(normalizedTime) && normalizedTime > 0 ? normalizedTime : 0.0f);
}

// The start is given in normalised time: 0.5 of a 2 s clip enters at 1 s. `fresh` lets an event at
// time 0 be raised on the first advance, which the window in Advance would otherwise leave out.
// Clearing `advanced` keeps the old state's movement out of the new state's exit test. The
// generation grows even when a state is entered again from itself.
void Animator::Enter(int layer, int state, float normalizedTime) {
    Layer& l = layers_[layer];
    l.state = state;
    l.time = normalizedTime * LengthOf(running_->layers[layer].states[state]);
    l.fresh = normalizedTime == 0;
    l.advanced = false;
    ++l.generation;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    AnimatorStateInfo info;
    // With nothing running or a layer out of range the caller gets a default info and not a
    // warning.
    if (!running_ || layer < 0 || layer >= LayerCount()) return info;
    const Layer& l = layers_[layer];
    const AnimatorState& s = running_->layers[layer].states[l.state];
    const AnimationClip* clip = ClipOf(s);
    info.name = s.name;
    info.shortNameHash = s.shortNameHash;
    info.fullPathHash = s.fullPathHash;
    info.length = static_cast<float>(LengthOf(s));
    // Not wrapped: 5 s into a looping 2 s clip reads 2.5, that is two full passes and a half.
    info.normalizedTime = static_cast<float>(l.time / LengthOf(s));
    info.loop = clip && clip->loop;
    return info;
}

// ===========================================================================
// the update

void Animator::OnEnable() { Restart(); }

void Animator::OnFrame() { Update(Time::DeltaTime()); }

void Animator::Update(float deltaTime) {
    // Catches a controller set through the `controller` field and not through SetController.
    if (controller.value.get() != running_) Restart();
    if (!running_) return;
    // Held for the whole update: a handler may swap the controller away.
    std::shared_ptr<const AnimatorController> hold = controller.value;
    // The override set is held for the same reason: the clip whose events are being walked may
    // belong to it alone.
    auto holdOverrides = overrides_;
    uint64_t epoch = epoch_;
    for (int l = 0; l < LayerCount(); ++l) {
        uint32_t generation = layers_[l].generation;
        // False ends the whole update, curves included, because the layers may have been rebuilt
        // or the animator switched off.
        if (!Advance(l, deltaTime)) return;
        if (epoch != epoch_ || !IsActiveAndEnabled()) return;
        if (layers_[l].generation != generation) continue;  // a handler played another state
        Transition(l);
    }
    // Applied after all layers have moved, so a state entered by a transition in this update
    // already shows its first values.
    ApplyCurves();
}

// Moves one layer's time on and raises the events passed. False means that a handler restarted,
// re-clipped or switched off the animator. A handler that merely played another state still gives
// true, and Update notices that by the generation.
bool Animator::Advance(int layer, float dt) {
    Layer& l = layers_[layer];
    l.advanced = false;
    const AnimatorState& s = running_->layers[layer].states[l.state];
    float sp = speed * s.speed * (s.speedParameter >= 0 ? params_[s.speedParameter].f : 1.0f);
    // A zero, negative or non-finite speed leaves the layer standing. The result is still true, so
    // transitions that need no movement can be taken.
    if (!(dt > 0) || !(sp > 0) || !std::isfinite(sp)) return true;
    double t0 = l.time;
    double t1 = t0 + static_cast<double>(dt) * sp;
    bool fresh = l.fresh;
    // The layer's fields are all written before the first handler runs. A handler may call Play,
    // and writing them afterwards would overwrite the time and flags that Enter had just set.
    l.time = t1;
    l.advancedFrom = t0;
    l.fresh = false;
    l.advanced = true;
    const AnimationClip* clip = ClipOf(s);
    if (!clip || clip->events.empty()) return true;

    uint32_t generation = l.generation;
    uint64_t epoch = epoch_;
    // After each event: stop when the animator went away or changed, drop
    // the layer's other events when it plays another state now.
    auto go = [&]() { return epoch_ == epoch && IsActiveAndEnabled() && layers_[layer].generation == generation; };
    auto raise = [&](const ClipEvent& e, double at) {
        // The window leaves out its start and includes its end, so an event that falls exactly
        // where one update stops and the next begins is raised once. Only a fresh state also takes
        // an event at its very start.
        if (!((at > t0 || (fresh && at == t0)) && at <= t1)) return true;
        Raise(e);
        return go();
    };
    if (clip->loop) {
        double L = clip->length;
        // Layer time is not wrapped, so the passes touched are whole numbers. With a length of 1,
        // going from 0.9 to 2.1 gives passes 0 to 2; an event at 0.5 is tried at 0.5, 1.5 and 2.5,
        // and only 1.5 lies in the window.
        int64_t k0 = static_cast<int64_t>(std::floor(t0 / L));
        int64_t k1 = static_cast<int64_t>(std::floor(t1 / L));
        k0 = std::max(k0, k1 - kMaxPassesPerUpdate);
        // With passes in the outer loop, an event at the clip's end comes before one at the start
        // of the next pass, though both fall on the same instant.
        for (int64_t k = k0; k <= k1; ++k)
            for (const ClipEvent& e : clip->events)
                if (!raise(e, static_cast<double>(k) * L + e.time)) return epoch_ == epoch && IsActiveAndEnabled();
    } else {
        // Time runs on past the end of a clip that does not loop, so each event can enter the
        // window once per visit to the state.
        for (const ClipEvent& e : clip->events)
            if (!raise(e, e.time)) return epoch_ == epoch && IsActiveAndEnabled();
    }
    return true;
}

// All conditions must hold, and then the exit time if there is one. A transition with neither
// holds at once.
bool Animator::Holds(const AnimatorTransition& t, const Layer& l, const AnimatorState& s) const {
    for (const AnimatorCondition& c : t.conditions) {
        const Parameter& p = params_[c.parameter];
        switch (running_->parameters[c.parameter].type) {
            case AnimatorParameterType::Bool:
            case AnimatorParameterType::Trigger:
                if (p.b != (c.mode == ConditionMode::True)) return false;
                break;
            case AnimatorParameterType::Int: {
                // Equality compares with the rounded value while Greater and Less use the raw one:
                // for 2.6, an int of 3 is both equal and greater.
                int v = static_cast<int>(std::lround(c.value));
                bool ok = c.mode == ConditionMode::Greater ? p.i > c.value
                          : c.mode == ConditionMode::Less  ? p.i < c.value
                          : c.mode == ConditionMode::Equals ? p.i == v
                                                            : p.i != v;
                if (!ok) return false;
                break;
            }
            case AnimatorParameterType::Float:
                // Any mode other than Greater is treated as Less here. The negated comparisons
                // make a NaN parameter fail either way.
                if (c.mode == ConditionMode::Greater ? !(p.f > c.value) : !(p.f < c.value)) return false;
                break;
        }
    }
    if (!t.hasExitTime) return true;
    double length = LengthOf(s);
    const AnimationClip* clip = ClipOf(s);
    if (clip && clip->loop) {
        // Crossed exitTime + n (n = 0, 1, ...) during this update's advance.
        if (!l.advanced) return false;
        // With length 2 and exitTime 0.75, moving from 1.4 s to 1.6 s gives f0 = -0.05, f1 = 0.05
        // and n = 0, which is above f0, so it holds. From 1.6 s to 1.8 s f0 is 0.05, n is still 0,
        // and it waits for the next pass.
        double f0 = l.advancedFrom / length - t.exitTime;
        double f1 = l.time / length - t.exitTime;
        double n = std::floor(f1);
        return n >= 0 && n > f0;
    }
    // Once reached this stays true, so a condition that comes true later can still release a
    // finished clip.
    return l.time / length >= t.exitTime;
}

// Any-state transitions are tried before the state's own, each list in its order, and the first
// that holds is the only one taken.
void Animator::Transition(int layer) {
    const AnimatorLayer& def = running_->layers[layer];
    const Layer& l = layers_[layer];
    const AnimatorState& s = def.states[l.state];
    auto take = [&](const AnimatorTransition& t) {
        // Only the triggers named by the taken transition are used up. Parameters are shared by
        // all layers, so a later layer in the same update no longer sees them.
        for (const AnimatorCondition& c : t.conditions)
            if (running_->parameters[c.parameter].type == AnimatorParameterType::Trigger) params_[c.parameter].b = false;
        Enter(layer, t.to, t.offset);
    };
    for (const AnimatorTransition& t : def.anyState) {
        // Without this skip, an any-state transition whose conditions stay true would re-enter its
        // target on every update and hold it at its start.
        if (!t.toSelf && t.to == l.state) continue;
        if (Holds(t, l, s)) return take(t);
    }
    for (const AnimatorTransition& t : s.transitions)
        if (Holds(t, l, s)) return take(t);
}

// Sends the event to each component of the animator's own object that has the method. The result
// tells whether there was one.
bool Animator::Raise(const ClipEvent& e) {
    Object* own = GetObject();
    MethodArg arg = e.arg;
    if (e.hasObject) {
        Object* target = e.objectPath.empty() ? own : own->Find(e.objectPath);
        // A missing object is logged once, and the event still goes out with an empty reference as
        // its argument.
        if (!target) {
            std::string key = "object:" + e.method + ":" + e.objectPath;
            if (std::find(reported_.begin(), reported_.end(), key) == reported_.end()) {
                reported_.push_back(key);
                Log::Warning("Animator on " + own->Path() + ": the event " + e.method + " names the object \"" + e.objectPath +
                             "\", which is not there");
            }
        }
        arg = Ref<Object>(target);
    }
    // Receivers are collected first because a handler may add or destroy components, which would
    // upset a walk over the live list. Each reference is looked up again just before its call.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : own->Components()) {
        // Being disabled does not keep a component from getting events; being dead or not yet
        // woken does.
        if (!c->IsAlive() || !c->HasWoken()) continue;
        const TypeInfo* type = Types::Of(*c);
        if (type && type->FindMethod(e.method)) receivers.emplace_back(c.get());
    }
    if (receivers.empty()) {
        std::string key = "method:" + e.method;
        if (std::find(reported_.begin(), reported_.end(), key) == reported_.end()) {
            reported_.push_back(key);
            Log::Warning("Animator on " + own->Path() + ": no component takes the animation event " + e.method);
        }
        return false;
    }
    // All collected receivers are called even if an earlier one restarts the animator; Advance
    // checks for that only after Raise returns.
    for (Ref<Component>& r : receivers)
        if (Component* c = r.Get()) c->CallMethod(e.method, arg);
    return true;
}

// ===========================================================================
// animated values

Animator::Binding Animator::Bind(const AnimatedCurve& curve) {
    Binding b;
    Object* own = GetObject();
    auto report = [&](const std::string& why) {
        // The key names the whole curve, so each failing curve is logged once per animator, even
        // after its bindings are built anew.
        std::string key = "curve:" + curve.path + ":" + curve.type + ":" + curve.field;
        if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
        reported_.push_back(key);
        Log::Warning("Animator on " + own->Path() + ": cannot animate " + curve.type + "." + curve.field + " of \"" + curve.path +
                     "\": " + why);
    };
    Object* target = curve.path.empty() ? own : own->Find(curve.path);
    // The comma form logs the reason and returns a binding still marked invalid. It is cached like
    // a good one, so the lookup is not repeated every frame.
    if (!target) return report("no such object"), b;
    b.object = target;
    std::string base = curve.field, channel;
    // Splits at the first dot: "color.a" becomes base "color" and channel "a", while "alpha" keeps
    // an empty channel.
    if (auto dot = curve.field.find('.'); dot != std::string::npos) base = curve.field.substr(0, dot), channel = curve.field.substr(dot + 1);
    // Gives the letter's position, so "b" in "rgba" is 2; an empty or longer channel gives -1.
    auto channelOf = [&](const char* letters) {
        for (int i = 0; letters[i]; ++i)
            if (channel.size() == 1 && channel[0] == letters[i]) return i;
        return -1;
    };
    if (curve.type == "Transform") {
        // These numbers are read back in ApplyCurves: 0 for position, 1 for scale, 2 for Euler
        // angles.
        b.transform = base == "localPosition" ? 0 : base == "localScale" ? 1 : base == "localEulerAngles" ? 2 : -1;
        b.channel = channelOf("xyz");
        if (b.transform < 0 || b.channel < 0) return report("a transform animates localPosition, localScale or localEulerAngles .x/.y/.z"), b;
        b.valid = true;
        return b;
    }
    const TypeInfo* wanted = Types::Find(curve.type);
    if (!wanted) return report("no registered type of that name"), b;
    Component* comp = nullptr;
    for (const auto& c : target->Components()) {
        const TypeInfo* t = Types::Of(*c);
        // IsA lets a curve name a base type; the first living component that fits is taken.
        if (c->IsAlive() && t && t->IsA(*wanted)) {
            comp = c.get();
            break;
        }
    }
    if (!comp) return report("the object has no such component"), b;
    // Tested before the registered fields, so "enabled" means the component's own switch for any
    // type.
    if (base == "enabled") {
        // A component switched on and off by the clip, as a blast's collider is.
        if (!channel.empty()) return report("a switch has no channels"), b;
        b.component = comp;
        b.switchesEnabled = true;
        b.valid = true;
        return b;
    }
    // Looked up on the component's actual type, so a curve that names a base type can still reach
    // fields of the derived one.
    const FieldInfo* field = FindField(*Types::Of(*comp), base);
    if (!field) return report("no registered field of that name"), b;
    switch (field->type->kind) {
        case FieldKind::Float:
        case FieldKind::Double:
        case FieldKind::Int:
        case FieldKind::Bool:
            if (!channel.empty()) return report("a number has no channels"), b;
            break;
        case FieldKind::Color: b.channel = channelOf("rgba"); break;
        case FieldKind::Vector2: b.channel = channelOf("xy"); break;
        case FieldKind::Vector3: b.channel = channelOf("xyz"); break;
        case FieldKind::Vector4: b.channel = channelOf("xyzw"); break;
        default: return report("only numbers, vectors and colours can be animated"), b;
    }
    // The range test relies on FieldKind keeping the vector kinds and Color together, from Vector2
    // to Color.
    if (field->type->kind >= FieldKind::Vector2 && field->type->kind <= FieldKind::Color && b.channel < 0)
        return report("name a channel, as in \"" + base + ".x\" or \"" + base + ".r\""), b;
    b.component = comp;
    b.field = field;
    b.valid = true;
    return b;
}

Animator::Binding Animator::BindSprite(const SpriteTrack& track) {
    Binding b;
    Object* own = GetObject();
    Object* target = track.path.empty() ? own : own->Find(track.path);
    SpriteRenderer* renderer = target ? target->GetComponent<SpriteRenderer>() : nullptr;
    if (!renderer) {
        std::string key = "sprite:" + track.path;
        if (std::find(reported_.begin(), reported_.end(), key) == reported_.end()) {
            reported_.push_back(key);
            Log::Warning("Animator on " + own->Path() + ": cannot key the sprite of \"" + track.path + "\": " +
                         (target ? "the object has no SpriteRenderer" : "no such object"));
        }
        return b;
    }
    b.object = target;
    // Storing only a SpriteRenderer here is what allows the static_cast in ApplySprites.
    b.component = renderer;
    b.valid = true;
    return b;
}

std::vector<Animator::Binding>& Animator::BindingsOf(const AnimationClip& clip) {
    auto it = bindings_.find(&clip);
    if (it != bindings_.end()) return it->second;
    // The curves' bindings, then the sprite tracks'.
    std::vector<Binding> list;
    // One entry is added per curve and per track, valid or not, so that index i here matches index
    // i in the clip. ApplyCurves finds the sprite part by skipping as many entries as there are
    // curves.
    for (const AnimatedCurve& c : clip.curves) list.push_back(Bind(c));
    for (const SpriteTrack& s : clip.sprites) list.push_back(BindSprite(s));
    return bindings_[&clip] = std::move(list);
}

namespace {
// Full weight returns the target itself and so avoids rounding. Otherwise it mixes: from 2 to 6 at
// weight 0.25 gives 3.
float Blend(float from, float to, float weight) { return weight >= 1 ? to : from + (to - from) * weight; }
}  // namespace

// Layers write in order, each blending from the value the field holds at that moment, so a higher
// layer mixes over what a lower one has just written.
void Animator::ApplyCurves() {
    for (int layer = 0; layer < LayerCount(); ++layer) {
        const Layer& l = layers_[layer];
        const AnimatorState& s = running_->layers[layer].states[l.state];
        const AnimationClip* clip = ClipOf(s);
        if (!clip || (clip->curves.empty() && clip->sprites.empty())) continue;
        float w = layer == 0 ? 1.0f : l.weight;
        if (w <= 0) continue;
        // Loops wrap, so 5 s into a 2 s clip reads the curves at 1 s; other clips stay at their
        // last values once they have ended.
        double t = clip->loop ? std::fmod(l.time, static_cast<double>(clip->length)) : std::min<double>(l.time, clip->length);
        auto& binds = BindingsOf(*clip);
        ApplySprites(*clip, std::span(binds).subspan(clip->curves.size()), t, w);
        for (size_t i = 0; i < clip->curves.size(); ++i) {
            const Binding& b = binds[i];
            if (!b.valid) continue;
            float v = clip->curves[i].curve.Evaluate(static_cast<float>(t));
            if (b.transform >= 0) {
                // The object may have been destroyed since it was bound, so it is looked up on
                // each use.
                Object* o = b.object.Get();
                if (!o) continue;
                Transform& tr = o->GetTransform();
                if (b.transform == 0) {
                    Vector3 p = tr.LocalPosition();
                    p[b.channel] = Blend(p[b.channel], v, w);
                    tr.SetLocalPosition(p);
                } else if (b.transform == 1) {
                    Vector3 s = tr.LocalScale();
                    s[b.channel] = Blend(s[b.channel], v, w);
                    tr.SetLocalScale(s);
                } else {
                    Vector3 e = tr.LocalEulerAngles();
                    e[b.channel] = Blend(e[b.channel], v, w);
                    tr.SetLocalEulerAngles(e);
                }
                continue;
            }
            Component* c = b.component.Get();
            if (!c) continue;
            if (b.switchesEnabled) {
                // A switch cannot be half on: a layer below half weight leaves it alone, and
                // SetEnabled is called only when the state really changes.
                if (w >= 0.5f && c->IsEnabled() != (v >= 0.5f)) c->SetEnabled(v >= 0.5f);
                continue;
            }
            // The value is written straight into the member, so no setter of the component runs.
            void* at = b.field->Address(c);
            switch (b.field->type->kind) {
                case FieldKind::Float: *static_cast<float*>(at) = Blend(*static_cast<float*>(at), v, w); break;
                case FieldKind::Double:
                    *static_cast<double*>(at) = Blend(static_cast<float>(*static_cast<double*>(at)), v, w);
                    break;
                // The blended value is rounded to the nearest whole number: from 1 to 4 at half
                // weight gives 2.5, stored as 3.
                case FieldKind::Int:
                    *static_cast<int*>(at) = static_cast<int>(std::lround(Blend(static_cast<float>(*static_cast<int*>(at)), v, w)));
                    break;
                case FieldKind::Bool:
                    if (w >= 0.5f) *static_cast<bool*>(at) = v >= 0.5f;
                    break;
                case FieldKind::Color: {
                    auto& col = *static_cast<Color*>(at);
                    float* ch = b.channel == 0 ? &col.r : b.channel == 1 ? &col.g : b.channel == 2 ? &col.b : &col.a;
                    *ch = Blend(*ch, v, w);
                    break;
                }
                case FieldKind::Vector2: (*static_cast<Vector2*>(at))[b.channel] = Blend((*static_cast<Vector2*>(at))[b.channel], v, w); break;
                case FieldKind::Vector3: (*static_cast<Vector3*>(at))[b.channel] = Blend((*static_cast<Vector3*>(at))[b.channel], v, w); break;
                case FieldKind::Vector4: (*static_cast<Vector4*>(at))[b.channel] = Blend((*static_cast<Vector4*>(at))[b.channel], v, w); break;
                default: break;
            }
        }
    }
}

// binds[i] belongs to clip.sprites[i]; the caller passes only the part of the list that follows
// the curves.
void Animator::ApplySprites(const AnimationClip& clip, std::span<const Binding> binds, double t, float weight) {
    // Steps have nothing to blend: like a bool, a layer writes from half weight up.
    if (weight < 0.5f) return;
    for (size_t i = 0; i < binds.size(); ++i) {
        auto* renderer = static_cast<SpriteRenderer*>(binds[i].component.Get());
        if (!renderer) continue;
        const SpriteKey* key = AnimationClip::KeyAt(clip.sprites[i], t);
        // Before a track's first key there is nothing to show, and the renderer keeps the sprite
        // it has.
        if (key && renderer->sprite != key->sprite) renderer->sprite = key->sprite;
    }
}

// ===========================================================================
// registration

void Animator::Describe(TypeBuilder<Animator>& t) {
    // A controller filled in through this field bypasses SetController, which is why Update
    // compares it with running_.
    t.Field("controller", &Animator::controller);
    t.Field("speed", &Animator::speed);
}

namespace {
template <class T>
std::shared_ptr<const T> LoadJsonAsset(const std::string& path, std::string* why,
                                       std::shared_ptr<const T> (*parse)(const nlohmann::json&, std::string_view)) {
    // "anim/hero" and "anim/hero.json" both read the same file. The length test comes first
    // because size() - 5 would wrap around on a shorter path.
    std::string file = path.size() >= 5 && path.compare(path.size() - 5, 5, ".json") == 0 ? path : path + ".json";
    std::string error;
    auto text = Content::ReadText(file, &error);
    if (!text) {
        if (why) *why = error;
        return nullptr;
    }
    // Parsing with exceptions turned off gives a discarded value on bad text, which is tested
    // next.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        if (why) *why = file + " is not valid JSON";
        return nullptr;
    }
    auto value = parse(j, file);
    if (!value && why) *why = file + " was refused (see the lines above)";
    return value;
}

// LoadJsonAsset takes a plain function pointer of one exact type, and this wrapper has that type.
std::shared_ptr<const AnimatorOverrideController> ParseOverrides(const nlohmann::json& j, std::string_view source) {
    return AnimatorOverrideController::FromJson(j, source);
}
}  // namespace

// Must run before content names "Animator" or asks Resources for a controller or an override set,
// since both are found through these registrations.
void RegisterAnimationTypes() {
    RegisterType<Animator>("Animator");
    Resources::RegisterLoader<AnimatorController>([](const std::string& path, std::string* why) {
        return LoadJsonAsset<AnimatorController>(path, why, &AnimatorController::FromJson);
    });
    Resources::RegisterLoader<AnimatorOverrideController>([](const std::string& path, std::string* why) {
        return LoadJsonAsset<AnimatorOverrideController>(path, why, &ParseOverrides);
    });
}

}  // namespace engine
