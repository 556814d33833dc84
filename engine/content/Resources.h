#pragma once
// Resources: authored data by path, loaded on first use and shared.
//
// - Tables: a record type R (a struct with a static Describe(RecordBuilder<R>&),
//   Fields.h) read from "PATH.json" under the content root; PATH may be a
//   resource path that content/manifest.json maps to a file
//   ("OnDemandResourcesManifest" -> "tables/on_demand_manifest"). Shared and
//   read-only: callers that change one take a copy.
// - Templates: object trees in "templates/PATH.json" (ObjectReader.h gives the
//   shape), kept in a hidden scene of the current world under an inactive
//   holder, so nothing in them ever wakes. Instantiate copies one (Instantiate.h).
// - Other asset types are read by loaders that their modules register.
// A missing or malformed file gives null, logs what is wrong (file, object,
// field) and is not read again until UnloadUnused or a reset.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/content/Instantiate.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"

namespace engine {

class Resources {
public:
    template <class R>
    static std::shared_ptr<const R> Load(std::string_view path) {
        const FieldType& asset = FieldTypeOf<Asset<R>>();
        std::string why;
        auto loaded = LoadAsset(asset, path, &why);
        if (!loaded) {
            Log::Error("Cannot load resource \"" + std::string(path) + "\": " + why);
            return nullptr;
        }
        return std::static_pointer_cast<const R>(loaded);
    }

    // The asset a field of type Asset<T> names; null with `why` set.
    static std::shared_ptr<const void> LoadAsset(const FieldType& assetType, std::string_view path, std::string* why);

    using Loader = std::function<std::shared_ptr<const void>(const std::string& path, std::string* why)>;
    // Loaders are registrations, like types: a reset keeps them.
    static void RegisterLoader(std::type_index type, Loader loader);
    template <class T>
    static void RegisterLoader(std::function<std::shared_ptr<const T>(const std::string& path, std::string* why)> loader) {
        RegisterLoader(typeid(T), [loader](const std::string& p, std::string* w) -> std::shared_ptr<const void> { return loader(p, w); });
    }

    // templates -----------------------------------------------------------
    // "entities/monsters/Creeper" (or "templates/...json"): the template's
    // root object in the current world, or null (logged, `why` set).
    static Object* LoadTemplate(std::string_view path, std::string* why = nullptr);
    static Object* Instantiate(std::string_view path, const InstantiateOptions& options = {});
    // The path a template root was loaded from, "" for any other object.
    static std::string TemplatePathOf(const Object* object);
    // The file of a template path: "templates/" + path + ".json".
    static std::string TemplateFile(std::string_view path);

    // Forgets tables nothing else holds and every remembered failure.
    static void UnloadUnused();
    static int CachedCount();
};

}  // namespace engine
