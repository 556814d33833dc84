/*
 * Turns the JSON description of an animator controller into an object that callers get as shared
 * and const, and provides the name and hash lookups used on it. LoadFile parses a file and hands
 * it to FromJson, while Load goes through the Resources cache. FromJson reads parameters, then
 * clips, then layers, because each later part refers to earlier ones by name and those names
 * become indices or shared clip pointers on the spot. The small readers write problems into one
 * ContentReport and carry on with a fallback, so a single load can list many mistakes. The report
 * is judged at the end: a controller is returned whole or not at all.
 */
#include "engine/core/JsonInt.h"
#include "engine/anim/AnimatorController.h"

#include <array>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/content/FieldJson.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"

namespace engine {

// ===========================================================================
// hash

namespace {
// Builds the lookup table of the reflected CRC-32 (polynomial 0xEDB88320), one entry per byte
// value, lowest bit first. For example, entry 128 is shifted right seven times to 1, and the
// eighth step finds the low bit set, giving 0xEDB88320.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}
constexpr auto kCrc = MakeCrcTable();
}  // namespace

// Standard CRC-32 of the name's bytes, case-sensitive, returned as a signed int, so about half of
// all names give a negative number: "123456789" gives 0xCBF43926, which is -873187034. A negative
// hash is therefore an ordinary value and can't serve as a "none" marker. Changing the algorithm
// would break any hash stored outside the program.
int StateHash(std::string_view name) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char ch : name) c = kCrc[(c ^ ch) & 0xFFu] ^ (c >> 8);
    return static_cast<int>(c ^ 0xFFFFFFFFu);
}

// ===========================================================================
// lookups

int AnimatorLayer::FindState(int shortNameHash) const {
    // Compares only the short hash, so a full path such as "Base.Run" isn't found here. The result
    // is an index into this layer's states, the form in which transitions and the default state
    // are kept.
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].shortNameHash == shortNameHash) return static_cast<int>(i);
    return -1;
}

// Conditions and speed parameters store the index returned here, so the order of the parameters
// must not change once layers have been read. With duplicate names the first one is found.
int AnimatorController::FindParameter(std::string_view parameter) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameter) return static_cast<int>(i);
    return -1;
}

// Searches the controller's shared clip list; a clip written inside a state isn't in that list and
// isn't found. The pointer is borrowed, so the caller must not keep it beyond the life of the
// controller.
const AnimationClip* AnimatorController::FindClip(std::string_view clip) const {
    for (const auto& c : clips)
        if (c->name == clip) return c.get();
    return nullptr;
}

// ===========================================================================
// reading

namespace {

using Json = nlohmann::json;

// Reports each key of j that isn't listed, so a misspelt optional key is an error instead of a
// silent default. The callers make sure that j is an object first, since it.key() throws for other
// kinds of JSON. A new key in the format has to be added to the list at the matching call.
void Known(const Json& j, std::initializer_list<const char*> keys, ContentReport& r, const std::string& where) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* k : keys) known = known || it.key() == k;
        if (!known) r.Error(where, "unknown key \"" + it.key().substr(0, 40) + "\"");
    }
}

// An absent key, a value of the wrong kind and an empty text all return an empty string, and the
// last isn't reported here, so callers that need a name test for empty themselves. The contains()
// check must come first because [] on a const JSON object doesn't allow a missing key.
std::string Text(const Json& j, const char* key, ContentReport& r, const std::string& where, bool required) {
    if (!j.contains(key)) {
        if (required) r.Error(where + "." + key, "missing");
        return {};
    }
    if (!j[key].is_string()) {
        r.Error(where + "." + key, "expected a text");
        return {};
    }
    return j[key].get<std::string>();
}

// The fallback stands in for an absent key silently, and for a wrong kind of value (null included)
// with an error. No range is checked; callers do that.
float Number(const Json& j, const char* key, float fallback, ContentReport& r, const std::string& where) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) {
        r.Error(where + "." + key, "expected a number");
        return fallback;
    }
    return j[key].get<float>();
}

bool Flag(const Json& j, const char* key, bool fallback, ContentReport& r, const std::string& where) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_boolean()) {
        r.Error(where + "." + key, "expected true or false");
        return fallback;
    }
    return j[key].get<bool>();
}

// Returns a reference into j, so j must outlive the result. The empty list is static for the same
// reason: a reference to a local one would dangle.
const Json& List(const Json& j, const char* key, ContentReport& r, const std::string& where) {
    static const Json empty = Json::array();
    if (!j.contains(key)) return empty;
    if (!j[key].is_array()) {
        r.Error(where + "." + key, "expected a list");
        return empty;
    }
    return j[key];
}

// Returns false only when there is no object to read. Other mistakes are reported but the
// parameter is still kept, so conditions that name it don't add misleading "no parameter named"
// errors.
bool ReadParameter(const Json& j, AnimatorParameter& p, ContentReport& r, const std::string& at) {
    if (!j.is_object()) return r.Error(at, "a parameter is an object"), false;
    Known(j, {"name", "type", "default"}, r, at);
    p.name = Text(j, "name", r, at, true);
    if (p.name.empty()) r.Error(at + ".name", "a parameter needs a name");
    std::string type = Text(j, "type", r, at, true);
    if (type == "float") {
        p.type = AnimatorParameterType::Float;
        p.defaultFloat = Number(j, "default", 0, r, at);
    } else if (type == "int") {
        p.type = AnimatorParameterType::Int;
        // Two separate checks give two messages: 1.5 and 1.0 are not JSON integers, while
        // 3000000000 is one but doesn't fit an int. The dereference of JsonInt's result further
        // down is reached only after both checks.
        if (j.contains("default") && !j["default"].is_number_integer())
            r.Error(at + ".default", "expected a whole number");
        else if (j.contains("default") && !JsonInt(j["default"]))
            r.Error(at + ".default", "a whole number past the int range");
        else
            p.defaultInt = j.contains("default") ? *JsonInt(j["default"]) : 0;
    } else if (type == "bool") {
        p.type = AnimatorParameterType::Bool;
        p.defaultBool = Flag(j, "default", false, r, at);
    } else if (type == "trigger") {
        p.type = AnimatorParameterType::Trigger;
        if (j.contains("default")) r.Error(at + ".default", "a trigger has no default");
    } else {
        r.Error(at + ".type", "expected \"trigger\", \"bool\", \"int\" or \"float\", found \"" + type.substr(0, 40) + "\"");
    }
    return true;
}

// Needs the controller's parameters to be complete, since the name is resolved to an index here.
// False means the condition can't be represented (not an object, unknown parameter or mode) and
// must be dropped; a mode that doesn't suit the parameter's type is reported but still returns
// true.
bool ReadCondition(const Json& j, const AnimatorController& c, AnimatorCondition& out, ContentReport& r, const std::string& at) {
    if (!j.is_object()) return r.Error(at, "a condition is an object"), false;
    Known(j, {"parameter", "mode", "value"}, r, at);
    std::string name = Text(j, "parameter", r, at, true);
    out.parameter = c.FindParameter(name);
    if (out.parameter < 0) {
        r.Error(at + ".parameter", "no parameter named \"" + name.substr(0, 60) + "\"");
        return false;
    }
    // Leaving out the mode means "true", so {"parameter": "jump"} is enough for a bool or trigger,
    // while a number without a mode is reported below.
    std::string mode = j.contains("mode") ? Text(j, "mode", r, at, false) : "true";
    static const std::pair<const char*, ConditionMode> modes[] = {
        {"true", ConditionMode::True},     {"false", ConditionMode::False},   {"greater", ConditionMode::Greater},
        {"less", ConditionMode::Less},     {"equals", ConditionMode::Equals}, {"notEqual", ConditionMode::NotEqual}};
    bool found = false;
    for (auto& [n, m] : modes)
        if (mode == n) out.mode = m, found = true;
    if (!found) return r.Error(at + ".mode", "unknown mode \"" + mode.substr(0, 40) + "\""), false;
    // The index was checked above, so this access is in range.
    AnimatorParameterType type = c.parameters[out.parameter].type;
    bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    bool compare = out.mode != ConditionMode::True && out.mode != ConditionMode::False;
    if (flag && compare) r.Error(at + ".mode", "a bool or trigger is tested with \"true\" or \"false\"");
    if (!flag && !compare) r.Error(at + ".mode", "a number is compared with \"greater\", \"less\", \"equals\" or \"notEqual\"");
    if (type == AnimatorParameterType::Float && (out.mode == ConditionMode::Equals || out.mode == ConditionMode::NotEqual))
        r.Error(at + ".mode", "a float is compared with \"greater\" or \"less\"");
    if (compare && !j.contains("value")) r.Error(at + ".value", "a comparison needs a value");
    out.value = Number(j, "value", 0, r, at);
    return true;
}

}  // namespace

// Collects errors across the whole document and skips only the entries that can't be read further.
// Stored indices refer to the built vectors, not to positions in the JSON, which differ once an
// entry has been skipped.
std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const Json& j, std::string_view source) {
    ContentReport r;
    r.file = std::string(source);
    auto c = std::make_shared<AnimatorController>();
    if (!j.is_object()) {
        r.Error("", "a controller is a JSON object");
        r.LogRefusal("the animator controller");
        return nullptr;
    }
    Known(j, {"name", "parameters", "clips", "layers"}, r, "controller");
    c->name = Text(j, "name", r, "controller", false);

    const Json& params = List(j, "parameters", r, "controller");
    std::set<std::string> names;
    for (size_t i = 0; i < params.size(); ++i) {
        AnimatorParameter p;
        std::string at = "parameters[" + std::to_string(i) + "]";
        if (!ReadParameter(params[i], p, r, at)) continue;
        // An unnamed parameter is left out of the duplicate check because ReadParameter has
        // already reported it.
        if (!p.name.empty() && !names.insert(p.name).second) r.Error(at + ".name", "a second parameter named \"" + p.name + "\"");
        c->parameters.push_back(std::move(p));
    }

    const Json& clips = List(j, "clips", r, "controller");
    std::set<std::string> clipNames;
    for (size_t i = 0; i < clips.size(); ++i) {
        std::string at = "clips[" + std::to_string(i) + "]";
        auto clip = AnimationClip::Read(clips[i], "", r, at);
        if (!clip) continue;
        if (!clipNames.insert(clip->name).second) r.Error(at + ".name", "a second clip named \"" + clip->name + "\"");
        c->clips.push_back(std::move(clip));
    }

    const Json& layers = List(j, "layers", r, "controller");
    if (layers.empty()) r.Error("layers", "a controller needs at least one layer");
    std::set<std::string> layerNames;
    for (size_t li = 0; li < layers.size(); ++li) {
        const Json& lj = layers[li];
        std::string at = "layers[" + std::to_string(li) + "]";
        if (!lj.is_object()) {
            r.Error(at, "a layer is an object");
            continue;
        }
        Known(lj, {"name", "default", "weight", "states", "transitions"}, r, at);
        AnimatorLayer layer;
        layer.name = Text(lj, "name", r, at, true);
        if (!layer.name.empty() && !layerNames.insert(layer.name).second) r.Error(at + ".name", "a second layer named \"" + layer.name + "\"");
        // Layer 0 has a fixed weight of 1; a "weight" key there is accepted but neither read nor
        // checked for its kind.
        layer.weight = li == 0 ? 1.0f : Clamp01(Number(lj, "weight", 1, r, at));
        const Json& states = List(lj, "states", r, at);
        if (states.empty()) r.Error(at + ".states", "a layer needs at least one state");
        for (size_t si = 0; si < states.size(); ++si) {
            const Json& sj = states[si];
            std::string sat = at + ".states[" + std::to_string(si) + "]";
            if (!sj.is_object()) {
                r.Error(sat, "a state is an object");
                continue;
            }
            Known(sj, {"name", "clip", "speed", "speedParameter", "length", "loop", "events", "curves", "sprites"}, r, sat);
            AnimatorState st;
            st.name = Text(sj, "name", r, sat, true);
            if (st.name.empty()) r.Error(sat + ".name", "a state needs a name");
            // Must run before the state is added, or it would find itself. As it compares hashes,
            // two different names that share a CRC are refused too, which keeps each short hash
            // unique within an accepted layer.
            if (layer.FindState(StateHash(st.name)) >= 0) r.Error(sat + ".name", "a second state named \"" + st.name + "\"");
            st.shortNameHash = StateHash(st.name);
            // A state "Run" in layer "Base" gets the hash of "Base.Run" here;
            // AnimatorStateInfo::IsName accepts either form.
            st.fullPathHash = StateHash(layer.name + "." + st.name);
            st.speed = Number(sj, "speed", 1, r, sat);
            if (!std::isfinite(st.speed)) r.Error(sat + ".speed", "expected a finite number");
            if (sj.contains("speedParameter")) {
                std::string p = Text(sj, "speedParameter", r, sat, true);
                st.speedParameter = c->FindParameter(p);
                if (st.speedParameter < 0)
                    r.Error(sat + ".speedParameter", "no parameter named \"" + p.substr(0, 60) + "\"");
                else if (c->parameters[st.speedParameter].type != AnimatorParameterType::Float)
                    r.Error(sat + ".speedParameter", "\"" + p + "\" is not a float parameter");
            }
            // One clip key is enough to make the clip the state's own. A state with neither these
            // keys nor "clip" is accepted and has a null clip, so users of st.clip must allow for
            // that.
            bool inlineClip = sj.contains("length") || sj.contains("loop") || sj.contains("events") || sj.contains("curves") ||
                              sj.contains("sprites");
            if (sj.contains("clip")) {
                if (inlineClip) r.Error(sat, "a state names a clip or carries its own, not both");
                std::string name = Text(sj, "clip", r, sat, true);
                for (const auto& clip : c->clips)
                    if (clip->name == name) st.clip = clip;
                if (!st.clip) r.Error(sat + ".clip", "no clip named \"" + name.substr(0, 60) + "\"");
            } else if (inlineClip) {
                // Copies just the clip's keys, so the clip reader doesn't meet the state's own,
                // such as "speed". The clip takes the state's name.
                Json own = Json::object();
                for (const char* k : {"length", "loop", "events", "curves", "sprites"})
                    if (sj.contains(k)) own[k] = sj[k];
                st.clip = AnimationClip::Read(own, st.name.empty() ? "state" : st.name, r, sat);
            }
            layer.states.push_back(std::move(st));
        }
        if (lj.contains("default")) {
            std::string d = Text(lj, "default", r, at, true);
            layer.defaultState = layer.FindState(StateHash(d));
            if (layer.defaultState < 0) {
                r.Error(at + ".default", "no state named \"" + d.substr(0, 60) + "\"");
                // Replaces the -1 of the failed lookup.
                layer.defaultState = 0;
            }
        }
        // Read after all the layer's states, so a transition may lead to a state listed later.
        const Json& transitions = List(lj, "transitions", r, at);
        for (size_t ti = 0; ti < transitions.size(); ++ti) {
            const Json& tj = transitions[ti];
            std::string tat = at + ".transitions[" + std::to_string(ti) + "]";
            if (!tj.is_object()) {
                r.Error(tat, "a transition is an object");
                continue;
            }
            Known(tj, {"from", "any", "to", "conditions", "exitTime", "offset", "toSelf"}, r, tat);
            AnimatorTransition t;
            bool any = Flag(tj, "any", false, r, tat);
            int from = -1;
            // Equal values are the two wrong cases: "any": true together with "from", or neither
            // of them.
            if (any == tj.contains("from")) r.Error(tat, "a transition has either \"from\" or \"any\": true");
            if (tj.contains("from")) {
                std::string f = Text(tj, "from", r, tat, true);
                from = layer.FindState(StateHash(f));
                if (from < 0) r.Error(tat + ".from", "no state named \"" + f.substr(0, 60) + "\"");
            }
            std::string to = Text(tj, "to", r, tat, true);
            t.to = layer.FindState(StateHash(to));
            if (t.to < 0) r.Error(tat + ".to", "no state named \"" + to.substr(0, 60) + "\"");
            const Json& conditions = List(tj, "conditions", r, tat);
            for (size_t ci = 0; ci < conditions.size(); ++ci) {
                AnimatorCondition cond;
                if (ReadCondition(conditions[ci], *c, cond, r, tat + ".conditions[" + std::to_string(ci) + "]"))
                    t.conditions.push_back(cond);
            }
            // The presence of the key switches the exit time on; the 1 below is only a fallback.
            // The negated comparisons also reject NaN, which a plain "< 0" would let through.
            t.hasExitTime = tj.contains("exitTime");
            t.exitTime = Number(tj, "exitTime", 1, r, tat);
            if (t.hasExitTime && !(t.exitTime >= 0)) r.Error(tat + ".exitTime", "the exit time must be 0 or more");
            t.offset = Number(tj, "offset", 0, r, tat);
            if (!(t.offset >= 0) || t.offset > 1) r.Error(tat + ".offset", "the offset is a normalised time, 0 to 1");
            t.toSelf = Flag(tj, "toSelf", true, r, tat);
            // Testing the JSON list as well avoids a second error when conditions were given but
            // all failed to read.
            if (t.conditions.empty() && !t.hasExitTime && conditions.empty())
                r.Error(tat, "a transition needs a condition or an exit time");
            // Without this skip, a "from" of -1 would index outside the states.
            if (t.to < 0 || (!any && from < 0)) continue;
            // Appending keeps the order of the JSON, which matters because the Animator takes the
            // first transition that holds.
            if (any)
                layer.anyState.push_back(std::move(t));
            else
                layer.states[from].transitions.push_back(std::move(t));
        }
        c->layers.push_back(std::move(layer));
    }

    if (!r.Ok()) {
        r.LogRefusal("the animator controller");
        return nullptr;
    }
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::LoadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        Log::Error("Cannot open the animator controller " + path.string());
        return nullptr;
    }
    // With exceptions turned off, a syntax error gives a discarded value instead of a throw.
    Json j = Json::parse(in, nullptr, false);
    if (j.is_discarded()) {
        Log::Error("The animator controller " + path.string() + " is not valid JSON");
        return nullptr;
    }
    return FromJson(j, path.string());
}

// Relies on the loader that RegisterAnimationTypes registers. The length test comes before the
// suffix test because size() - 5 would wrap round for a shorter path and substr would throw.
std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view contentPath) {
    // One cache entry per file, with or without the extension.
    if (contentPath.size() >= 5 && contentPath.substr(contentPath.size() - 5) == ".json") contentPath.remove_suffix(5);
    return Resources::Load<AnimatorController>(contentPath);
}

}  // namespace engine
