#pragma once
// ObjectReader: builds object trees from the JSON of a scene or template file.
//
// An object:
//   { "id": 1, "name": "Spawner", "tag": "Untagged", "layer": 0, "active": true,
//     "transform": { "position": [x, y, z], "rotation": [x, y, z] (Euler degrees)
//                    or [x, y, z, w], "scale": [x, y, z] },
//     "components": [ { "id": 2, "type": "SpawnPoint", "enabled": true,
//                       "fields": { "side": "Left", "waypoint": {"ref": 7} } } ],
//     "children": [ ... ] }
// or an instance of a template, with the same identity keys as overrides:
//   { "id": 3, "template": "entities/monsters/Creeper", "transform": { ... } }
// Every key but "name" is optional. Ids are whole numbers, unique in the file
// (objects and components share them); {"ref": id} names one, and a reference
// to an object where a component is wanted takes that object's first
// component of the wanted type.
//
// Each tree read is held inactive while it is built; Finish() resolves the
// references, then Activate() gives the roots their own flags (waking them
// when their parents are active) or Discard() destroys what was built (nothing
// woke, so no hook runs). Every error names the file, the object path and the
// field; one error refuses the whole file.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/FieldJson.h"
#include "engine/core/World.h"

namespace engine {

class ObjectReader {
public:
    ObjectReader(World& world, std::string file);

    // Builds one object (and its subtree) as a root of `scene` or under
    // `parent`, held inactive until Activate(). Null when the object itself
    // could not be made.
    Object* Read(const Json& object, Scene& scene, Object* parent = nullptr);
    // Resolves the references of everything read, then runs the types'
    // content checks; false when the report has errors.
    bool Finish();
    void Activate();
    void Discard();

    // Objects an object description makes, counting children (for progress).
    static size_t CountObjects(const Json& object);
    static constexpr int kMaxDepth = 128;

    ContentReport report;
    const std::vector<Object*>& Built() const { return built_; }
    size_t ObjectCount() const { return objectCount_; }

private:
    Object* ReadOne(const Json& j, Scene& scene, Object* parent, const std::string& parentPath, int depth);
    void ReadComponents(const Json& list, Object& object);
    void ReadTransform(const Json& j, Object& object);
    bool TakeId(const Json& j, Trackable* target);
    // The registered content checks of every component built (Type.h).
    void RunContentChecks();

    struct PendingRef {
        const FieldType* type;
        void* ref;
        Json value;
        std::string field;
        std::string objectPath;
    };
    struct BuiltRoot {
        Ref<Object> object;
        bool active;
    };

    World& world_;
    std::unordered_map<int64_t, Trackable*> ids_;
    std::vector<PendingRef> refs_;
    std::vector<BuiltRoot> roots_;
    std::vector<Object*> built_;
    std::vector<std::string> builtPaths_;  // the object path of each, for errors
    size_t objectCount_ = 0;
};

// Resolves {"template": path} for reference fields outside an object file
// (tables): the template's root, or its first component of the wanted type.
bool ResolveTemplateRef(const FieldType& refType, void* ref, const Json& value, ContentReport& report,
                        const std::string& field);

}  // namespace engine
