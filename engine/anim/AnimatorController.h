#pragma once
// AnimatorController: the authored state machine an Animator runs, read from
// a JSON file under content/animations/ and shared read-only.
//
//   {
//     "name": "Logo",
//     "parameters": [ {"name": "Display", "type": "trigger"},
//                     {"name": "Speed", "type": "float", "default": 1} ],
//     "clips": [ {"name": "LogoFadeIn", "length": 1.5, "loop": false,
//                 "events": [ {"time": 1.5, "method": "OnLoadingStart"},
//                             {"time": 0, "method": "Say", "string": "hi"} ],
//                 "curves": [ {"path": "", "type": "SpriteRenderer", "field": "color.a",
//                              "keys": [[0, 0], [1.5, 1]]} ],   ("field": "enabled" switches the component)
//                 "sprites": [ {"path": "", "keys": [[0, "render/sprites/Creeper/Idle"],
//                                                    [0.25, "render/sprites/Creeper/Idle2"]]} ] } ],
//     "layers": [ {
//       "name": "Base Layer", "default": "Hidden", "weight": 1,
//       "states": [ {"name": "Hidden"},
//                   {"name": "FadeIn", "clip": "LogoFadeIn", "speed": 1, "speedParameter": "Speed"},
//                   {"name": "Display", "length": 2, "loop": true, "events": [...]} ],
//       "transitions": [
//         {"from": "Hidden", "to": "FadeIn", "conditions": [{"parameter": "FadeIn"}]},
//         {"from": "FadeIn", "to": "Display", "exitTime": 1},
//         {"any": true, "to": "Display", "conditions": [{"parameter": "Display"}]} ] } ]
//   }
//
// - Parameters: "trigger", "bool", "int", "float", with an optional "default".
// - Clips: "sprites" are frame swaps: each track's "path" is the object under
//   the animator's object holding the SpriteRenderer ("" for itself), each
//   key [time, sprite path] (RenderAssets.h; time within the clip). The
//   renderer shows the sprite of the last key at or before the playhead, no
//   blending (Animator.h says which layer wins). The sprites load with the
//   controller: a path that does not load refuses it, naming the clip and path.
// - States: "clip" names a clip of "clips", or the state carries its own
//   clip ("length", "loop", "events", "curves", "sprites"), or neither: an
//   empty state that lasts one second and raises nothing. "speed" (default
//   1) times the float parameter "speedParameter", when given, times the
//   animator's speed.
// - Transitions: from a state or from any state ("any": true; those are tried
//   first), when every condition holds and, with "exitTime" (normalised),
//   once the playhead reaches it (every pass of a looping state). Conditions:
//   "mode" "true" (default; a trigger is set, a bool true), "false",
//   "greater", "less", "equals", "notEqual" against "value". A transition's
//   triggers are used up when it is taken; "offset" is the normalised time it
//   enters at; an any-state transition may re-enter the current state unless
//   "toSelf" is false. A transition needs a condition or an exit time.
// - Hashes: a state's short-name hash is StateHash(name); its full-path hash
//   StateHash(layer name + "." + state name).
// A file that breaks any rule is refused whole, with one line per error.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationClip.h"

namespace engine {

// The hash of a state or parameter name: CRC-32 (IEEE 802.3: reflected
// polynomial 0xEDB88320, initial value and final xor 0xFFFFFFFF) of its UTF-8
// bytes, read as a signed 32-bit integer.
int StateHash(std::string_view name);

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class ConditionMode { True, False, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    int parameter = 0;  // index into the controller's parameters
    ConditionMode mode = ConditionMode::True;
    float value = 0;
};

struct AnimatorTransition {
    int to = 0;  // state index in the layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised
    float offset = 0;    // normalised entry time
    bool toSelf = true;  // any-state transitions only
};

struct AnimatorState {
    std::string name;
    int shortNameHash = 0;
    int fullPathHash = 0;
    std::shared_ptr<const AnimationClip> clip;  // null: an empty state
    float speed = 1;
    int speedParameter = -1;  // a float parameter, or -1
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayer {
    std::string name;
    float weight = 1;  // layer 0 always counts fully
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyState;

    // Index of the state with that short-name hash, or -1.
    int FindState(int shortNameHash) const;
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    std::vector<AnimatorLayer> layers;

    int FindParameter(std::string_view parameter) const;  // -1 when missing
    const AnimationClip* FindClip(std::string_view clip) const;

    // Null (and error lines naming `source`) when refused.
    static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& json, std::string_view source);
    static std::shared_ptr<const AnimatorController> LoadFile(const std::filesystem::path& path);
    // A controller under the content root ("animations/controllers/Logo",
    // ".json" optional), loaded once and shared (engine/content Resources).
    static std::shared_ptr<const AnimatorController> Load(std::string_view contentPath);
};

}  // namespace engine
