#pragma once
// OnDemandResourcesManifest: the data asset listing the scenes delivered on
// demand, at the resource path "OnDemandResourcesManifest" (content maps it to
// a table, content/manifest.json). Nothing of the game calls it at run time.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace morvex {

struct OnDemandResourcesManifest {
    struct Scene {
        int order = 0;
        std::string tag;
        std::string name;  // lower case
        static void Describe(engine::RecordBuilder<Scene>& r);
    };

    static inline const std::string resourcePath = "OnDemandResourcesManifest";
    std::vector<Scene> scenes;

    // A copy of the asset, or null. With `verbose` it logs whether it was found.
    static std::shared_ptr<OnDemandResourcesManifest> Load(bool verbose = false);
    // Ascending order.
    void SortByOrder();
    // Whether a record's name is the lower-cased `name`.
    bool ContainsScene(const std::string& name) const;

    static void Describe(engine::RecordBuilder<OnDemandResourcesManifest>& r);
};

}  // namespace morvex
