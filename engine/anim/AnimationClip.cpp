/*
 * Turns the JSON of one clip into an AnimationClip, and finds which key of a sprite track shows at
 * a given time. Read carries on after most mistakes so that one pass can report many of them, and
 * only at its end decides between the clip and null. The length is read before the events and
 * sprite tracks, whose times are checked against it. Events and sprite keys leave here sorted by
 * time, which the binary search in KeyAt depends on.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/content/FieldJson.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {

// The callers here drop the result: the error added to `report` is enough to make Read return
// null. The quoted key is cut to 40 characters to keep the message short.
bool KnownKeys(const nlohmann::json& j, std::initializer_list<const char*> keys, ContentReport& report, const std::string& where) {
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* k : keys) known = known || it.key() == k;
        if (!known) {
            report.Error(where, "unknown key \"" + it.key().substr(0, 40) + "\"");
            ok = false;
        }
    }
    return ok;
}

// "sprites": [{"path": "", "keys": [[time, "sprite path"], ...]}]
void ReadSpriteTracks(const nlohmann::json& tracks, AnimationClip& clip, ContentReport& report, const std::string& where) {
    if (!tracks.is_array()) return report.Error(where + ".sprites", "expected a list of sprite tracks");
    for (size_t i = 0; i < tracks.size(); ++i) {
        const auto& s = tracks[i];
        std::string at = where + ".sprites[" + std::to_string(i) + "]";
        if (!s.is_object()) {
            report.Error(at, "a sprite track is an object");
            continue;
        }
        // A misspelt key such as "key" is reported here, and then again below as a missing "keys".
        KnownKeys(s, {"path", "keys"}, report, at);
        SpriteTrack track;
        if (s.contains("path")) {
            if (s["path"].is_string())
                track.path = s["path"].get<std::string>();
            else
                report.Error(at + ".path", "expected a text");
        }
        if (!s.contains("keys") || !s["keys"].is_array() || s["keys"].empty()) {
            report.Error(at + ".keys", "a sprite track needs a list of keys");
            continue;
        }
        const auto& keys = s["keys"];
        for (size_t k = 0; k < keys.size(); ++k) {
            const auto& key = keys[k];
            std::string kat = at + ".keys[" + std::to_string(k) + "]";
            if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_string()) {
                report.Error(kat, "a key is [time, sprite path]");
                continue;
            }
            SpriteKey out;
            out.time = key[0].get<float>();
            // Written as a negated >= so that a NaN time is refused too. The faulty key is still
            // added to the track, which does no harm because the reported error refuses the whole
            // clip.
            if (!(out.time >= 0) || out.time > clip.length) report.Error(kat, "the time must lie within the clip (0 to its length)");
            const auto& path = key[1].get_ref<const std::string&>();
            std::string why;
            if (path.empty())
                report.Error(kat, "a key names a sprite");
            else if (!(out.sprite = Sprite::Load(path, &why)))
                report.Error(kat, "clip \"" + clip.name.substr(0, 60) + "\" cannot load the sprite \"" + path.substr(0, 200) + "\": " + why);
            track.keys.push_back(std::move(out));
        }
        // Stability decides which of two keys at the same time shows: with "a" and then "b" both
        // at 0.5, KeyAt(0.5) steps past both and returns "b", the one authored last.
        std::stable_sort(track.keys.begin(), track.keys.end(), [](const SpriteKey& a, const SpriteKey& b) { return a.time < b.time; });
        clip.sprites.push_back(std::move(track));
    }
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::Read(const nlohmann::json& j, std::string name, ContentReport& report,
                                                   const std::string& where) {
    // The report may already hold errors from elsewhere, so success is judged by whether the count
    // grew during this call, not by whether the list is empty.
    size_t errorsBefore = report.errors.size();
    if (!j.is_object()) {
        report.Error(where, "a clip is an object");
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    KnownKeys(j, {"name", "length", "loop", "events", "curves", "sprites"}, report, where);
    // The caller's name wins; the one in the JSON counts only when the caller passes an empty
    // name.
    clip->name = name.empty() && j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : name;
    if (clip->name.empty()) report.Error(where, "a clip needs a name");
    // Without a usable length the clip keeps its default of 1 second, and the later time checks
    // run against that, so an event at 1.5 is then reported as well.
    if (!j.contains("length") || !j["length"].is_number()) {
        report.Error(where + ".length", "a clip needs a length in seconds");
    } else {
        clip->length = j["length"].get<float>();
        // Zero has to be refused because the animator divides by the length to get normalised time
        // and to count loop passes.
        if (!std::isfinite(clip->length) || clip->length <= 0) report.Error(where + ".length", "the length must be above zero");
    }
    if (j.contains("loop")) {
        if (j["loop"].is_boolean())
            clip->loop = j["loop"].get<bool>();
        else
            report.Error(where + ".loop", "expected true or false");
    }
    if (j.contains("events")) {
        const auto& events = j["events"];
        if (!events.is_array()) report.Error(where + ".events", "expected a list of events");
        // Testing is_array in the loop condition lets a wrong "events" value be reported once and
        // then skipped, while the rest of the clip is still read.
        for (size_t i = 0; events.is_array() && i < events.size(); ++i) {
            const auto& e = events[i];
            std::string at = where + ".events[" + std::to_string(i) + "]";
            if (!e.is_object()) {
                report.Error(at, "an event is an object");
                continue;
            }
            KnownKeys(e, {"time", "method", "int", "float", "string", "object"}, report, at);
            ClipEvent ev;
            if (!e.contains("time") || !e["time"].is_number()) {
                report.Error(at + ".time", "an event needs a time");
            } else {
                ev.time = e["time"].get<float>();
                if (!(ev.time >= 0) || ev.time > clip->length) report.Error(at + ".time", "the time must lie within the clip (0 to its length)");
            }
            if (!e.contains("method") || !e["method"].is_string() || e["method"].get<std::string>().empty())
                report.Error(at + ".method", "an event needs a method name");
            else
                ev.method = e["method"].get<std::string>();
            // Counts the argument keys present, well formed or not: {"int": 1, "string": "a"}
            // makes 2 and is refused below, since `arg` and the object path serve one argument
            // between them.
            int args = 0;
            if (e.contains("int")) {
                ++args;
                // A number written with a decimal point, such as 2.0, is not an integer to the
                // JSON library and is refused here.
                if (e["int"].is_number_integer())
                    ev.arg = e["int"].get<int>();
                else
                    report.Error(at + ".int", "expected a whole number");
            }
            if (e.contains("float")) {
                ++args;
                if (e["float"].is_number())
                    ev.arg = e["float"].get<float>();
                else
                    report.Error(at + ".float", "expected a number");
            }
            if (e.contains("string")) {
                ++args;
                // A JSON record may be given as an object; the method gets its text.
                if (e["string"].is_string())
                    ev.arg = e["string"].get<std::string>();
                else if (e["string"].is_object())
                    ev.arg = e["string"].dump();
                else
                    report.Error(at + ".string", "expected a text");
            }
            if (e.contains("object")) {
                ++args;
                if (e["object"].is_string()) {
                    // The flag is needed beside the path because an empty path is a valid
                    // argument: Animator::Raise takes it as the animator's own object.
                    ev.hasObject = true;
                    ev.objectPath = e["object"].get<std::string>();
                } else {
                    report.Error(at + ".object", "expected the path of an object under the animator");
                }
            }
            if (args > 1) report.Error(at, "an event takes one argument at most");
            clip->events.push_back(std::move(ev));
        }
    }
    // Advance raises a pass's events in list order, so this sort is what makes them fire in time
    // order, with equal times in authored order.
    std::stable_sort(clip->events.begin(), clip->events.end(), [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    if (j.contains("curves")) {
        const auto& curves = j["curves"];
        if (!curves.is_array()) report.Error(where + ".curves", "expected a list of curves");
        for (size_t i = 0; curves.is_array() && i < curves.size(); ++i) {
            const auto& c = curves[i];
            std::string at = where + ".curves[" + std::to_string(i) + "]";
            if (!c.is_object()) {
                report.Error(at, "a curve is an object");
                continue;
            }
            KnownKeys(c, {"path", "type", "field", "keys"}, report, at);
            AnimatedCurve curve;
            if (c.contains("path")) {
                if (c["path"].is_string())
                    curve.path = c["path"].get<std::string>();
                else
                    report.Error(at + ".path", "expected a text");
            }
            // Both texts are required, so one loop checks them and stores each through the pointer
            // paired with its key. A curve without either could not be bound to a field.
            for (auto [key, out] : {std::pair{"type", &curve.type}, std::pair{"field", &curve.field}}) {
                if (!c.contains(key) || !c[key].is_string() || c[key].get<std::string>().empty())
                    report.Error(at + "." + key, "a curve needs a " + std::string(key));
                else
                    *out = c[key].get<std::string>();
            }
            // The keys go through the general field reader, so a clip's curve has the same JSON
            // shape as an AnimationCurve field elsewhere in content.
            if (!c.contains("keys"))
                report.Error(at + ".keys", "a curve needs keys");
            else
                ReadFieldValue(FieldTypeOf<AnimationCurve>(), &curve.curve, c["keys"], report, at + ".keys", {});
            clip->curves.push_back(std::move(curve));
        }
    }
    if (j.contains("sprites")) ReadSpriteTracks(j["sprites"], *clip, report, where);
    // A single new error discards everything read, so a clip that is handed out has passed every
    // check above.
    if (report.errors.size() != errorsBefore) return nullptr;
    return clip;
}

const SpriteKey* AnimationClip::KeyAt(const SpriteTrack& track, double time) {
    auto after = std::upper_bound(track.keys.begin(), track.keys.end(), time,
                                  [](double t, const SpriteKey& k) { return t < static_cast<double>(k.time); });
    return after == track.keys.begin() ? nullptr : &*std::prev(after);
}

}  // namespace engine
