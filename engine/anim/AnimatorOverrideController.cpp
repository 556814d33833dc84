/*
 * Builds clip-override sets from JSON and answers which clip plays in place of another. Parsing
 * gathers its errors in one ContentReport and carries on past most of them, so a single refusal
 * lists them together; a set is returned only if the report stayed empty.
 */
#include "engine/anim/AnimatorOverrideController.h"

#include <nlohmann/json.hpp>

#include "engine/content/FieldJson.h"
#include "engine/content/Resources.h"

namespace engine {

// Looks up by clip name, not by pointer. The result is a borrowed pointer: a replacement lives
// only as long as this set holds it.
const AnimationClip* AnimatorOverrideController::Resolve(const AnimationClip* original) const {
    if (!original) return nullptr;
    auto it = clips.find(original->name);
    return it == clips.end() ? original : it->second.get();
}

std::shared_ptr<const AnimatorOverrideController> AnimatorOverrideController::FromJson(
    const nlohmann::json& j, std::string_view source, std::shared_ptr<const AnimatorController> base) {
    ContentReport r;
    r.file = std::string(source);
    auto set = std::make_shared<AnimatorOverrideController>();
    if (!j.is_object()) {
        r.Error("", "an override set is a JSON object");
        r.LogRefusal("the animator override set");
        return nullptr;
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "name" && it.key() != "controller" && it.key() != "clips")
            r.Error("overrides", "unknown key \"" + it.key().substr(0, 40) + "\"");
    if (j.contains("name") && j["name"].is_string()) set->name = j["name"].get<std::string>();
    // A base passed in wins: the "controller" entry is then neither required nor loaded.
    if (!base) {
        if (!j.contains("controller") || !j["controller"].is_string())
            r.Error("controller", "an override set names the controller it changes");
        else if (!(base = AnimatorController::Load(j["controller"].get<std::string>())))
            r.Error("controller", "the controller \"" + j["controller"].get<std::string>().substr(0, 80) + "\" did not load");
    }
    set->controller = base;
    if (j.contains("clips")) {
        const auto& clips = j["clips"];
        if (!clips.is_object()) r.Error("clips", "expected an object of clip name: clip");
        // Iterator key() throws on non-objects, so the loop condition repeats the object test for
        // input already reported above.
        for (auto it = clips.begin(); clips.is_object() && it != clips.end(); ++it) {
            std::string at = "clips." + it.key();
            // Skipped when the controller is missing, so one failed load does not also raise an
            // error for each clip.
            if (base && !base->FindClip(it.key())) r.Error(at, "the controller has no clip named \"" + it.key().substr(0, 60) + "\"");
            // Null results stay out of the map, so Resolve finds no null replacement in a parsed
            // set.
            if (auto clip = AnimationClip::Read(it.value(), it.key(), r, at)) set->clips[it.key()] = std::move(clip);
        }
    }
    if (!r.Ok()) {
        r.LogRefusal("the animator override set");
        return nullptr;
    }
    return set;
}

std::shared_ptr<const AnimatorOverrideController> AnimatorOverrideController::Load(std::string_view contentPath) {
    // One cache entry per file, with or without the extension.
    if (contentPath.size() >= 5 && contentPath.substr(contentPath.size() - 5) == ".json") contentPath.remove_suffix(5);
    return Resources::Load<AnimatorOverrideController>(contentPath);
}

}  // namespace engine
