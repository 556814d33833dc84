#pragma once
// AnimatorOverrideController: an override set: a controller whose clips are
// swapped for others, by the names of the clips they replace. Read from
// content/animations/ like controllers:
//
//   { "name": "SplashScreen",
//     "controller": "animations/controllers/CorvaldenLogo",
//     "clips": { "LogoFadeIn": {"length": 2.5, "events": [...]} } }
//
// The states, parameters and transitions stay the controller's. A set that
// names a clip the controller lacks, or whose controller does not load, is
// refused whole.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimatorController.h"

namespace engine {

class AnimatorOverrideController {
public:
    std::string name;
    std::shared_ptr<const AnimatorController> controller;
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips;  // by replaced clip's name

    // The clip to play in place of `original` (itself when not overridden).
    const AnimationClip* Resolve(const AnimationClip* original) const;

    // `base` stands for the "controller" entry when given (tests build
    // controllers in code); otherwise it is loaded from content.
    static std::shared_ptr<const AnimatorOverrideController> FromJson(const nlohmann::json& json, std::string_view source,
                                                                      std::shared_ptr<const AnimatorController> base = nullptr);
    static std::shared_ptr<const AnimatorOverrideController> Load(std::string_view contentPath);
};

}  // namespace engine
