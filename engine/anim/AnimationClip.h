#pragma once
// AnimationClip: what one animator state plays: a length in seconds, whether
// it loops, the events it raises at given times, and curves that drive
// fields of components below the animator (animated values). Clips are
// authored inside controller files (AnimatorController.h gives the file
// shape) and shared read-only between every animator that plays them.
//
// An event calls a method registered by name (Type.h) on the components of
// the animator's object, with its optional argument: an int, a float, a
// string, or an object named by its path under the animator's object.
// A curve names an object under the animator's object ("" for itself), a
// component type by its registered name and a field of it: a float, int,
// bool, double field, or one channel of a vector or colour field written
// "field.x" / "field.r" ... ("Transform" with "localPosition.x",
// "localScale.y", "localEulerAngles.z" ... moves the object itself).
// A sprite track names an object under the animator's object ("" for
// itself) whose SpriteRenderer shows the sprite of the track's last key at
// or before the playhead (frame swaps: step keys, no blending). Its sprites
// are loaded when the clip is read; one that does not load refuses the clip.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Curve.h"
#include "engine/core/Type.h"

namespace engine {

struct ContentReport;
class Sprite;

struct ClipEvent {
    float time = 0;      // seconds from the clip's start, 0..length
    std::string method;  // a method registered by name
    MethodArg arg;       // the int, float or string argument, if any
    bool hasObject = false;
    std::string objectPath;  // the object argument, under the animator's object
};

struct SpriteKey {
    float time = 0;  // seconds from the clip's start, 0..length
    std::shared_ptr<Sprite> sprite;
};

struct SpriteTrack {
    std::string path;  // object under the animator's object; "" is itself
    std::vector<SpriteKey> keys;  // sorted by time, authored order kept among equals
};

struct AnimatedCurve {
    std::string path;   // object under the animator's object; "" is itself
    std::string type;   // registered component type name, or "Transform"
    std::string field;  // "alpha", "color.a", "localScale.x"
    AnimationCurve curve;
};

class AnimationClip {
public:
    std::string name;
    float length = 1;  // seconds, above zero
    bool loop = false;
    std::vector<ClipEvent> events;  // sorted by time, authored order kept among equals
    std::vector<AnimatedCurve> curves;
    std::vector<SpriteTrack> sprites;

    // The key of `track` shown at `time` (seconds into the clip): the last at
    // or before it; null before the first key.
    static const SpriteKey* KeyAt(const SpriteTrack& track, double time);

    // Reads {"length", "loop", "events": [...], "curves": [...], "sprites": [...]} (and "name"
    // when `name` is empty) into a new clip; errors go to `report`, and the
    // result is null when there was any.
    static std::shared_ptr<AnimationClip> Read(const nlohmann::json& json, std::string name, ContentReport& report,
                                               const std::string& where);
};

}  // namespace engine
