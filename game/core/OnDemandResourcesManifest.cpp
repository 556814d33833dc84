/*
 * Fetches the scene list through the resource system and offers sorting and lookup on a private
 * copy.
 */
#include "game/core/OnDemandResourcesManifest.h"

#include <algorithm>
#include <cctype>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"

namespace morvex {

void OnDemandResourcesManifest::Scene::Describe(engine::RecordBuilder<Scene>& r) {
    r.Field("order", &Scene::order);
    r.Field("tag", &Scene::tag);
    r.Field("name", &Scene::name);
}

void OnDemandResourcesManifest::Describe(engine::RecordBuilder<OnDemandResourcesManifest>& r) {
    r.Field("scenes", &OnDemandResourcesManifest::scenes);
}

std::shared_ptr<OnDemandResourcesManifest> OnDemandResourcesManifest::Load(bool verbose) {
    std::string why;
    auto asset = engine::Resources::LoadAsset(engine::FieldTypeOf<engine::Asset<OnDemandResourcesManifest>>(), resourcePath, &why);
    if (!asset) {
        if (verbose) engine::Log::Error("Didn't find ODR manifest at: " + resourcePath);
        return nullptr;
    }
    if (verbose) engine::Log::Info("Found ODR manifest at: " + resourcePath);
    // The copy lets a caller sort or edit the scenes without changing the const asset that the
    // resource system returned.
    return std::make_shared<OnDemandResourcesManifest>(*std::static_pointer_cast<const OnDemandResourcesManifest>(asset));
}

void OnDemandResourcesManifest::SortByOrder() {
    // The stable sort keeps records with equal order values in their listed sequence.
    std::stable_sort(scenes.begin(), scenes.end(), [](const Scene& a, const Scene& b) { return a.order < b.order; });
}

// Only the argument is lowered: "Level1" finds a record "level1", but a record stored as "Level1"
// matches nothing. The unsigned char parameter matters, as tolower is undefined for negative char
// values.
bool OnDemandResourcesManifest::ContainsScene(const std::string& name) const {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(scenes.begin(), scenes.end(), [&](const Scene& s) { return s.name == lower; });
}

}  // namespace morvex
