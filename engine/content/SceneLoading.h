#pragma once
// SceneLoading: scenes loaded additively by name, asynchronously, and
// unloaded the same way.
//
// A scene NAME is content/scenes/NAME.json, { "objects": [ ... ] } with the
// object shape of ObjectReader.h, or a builder registered in code (tests).
// A load runs over several frames, at the start of each (ContentPump.h):
//   1. the file is read and checked (progress stays 0);
//   2. the scene is created (World::CreateScene) and its objects are built,
//      at most objectsPerFrame per frame, held inactive (progress up to 0.9);
//   3. references are resolved, then the roots take their own active flags:
//      wake and enable run, parents first (progress 1); the done callbacks
//      follow in the same frame, and the start hooks in its start phase.
// A scene with any content error is refused whole: its errors are logged
// (file, object path, field), the half-built scene is removed without running
// any hook, and the operation ends without success. A malformed file never
// crashes.
//
// A load of a name that is still loading joins that load instead of building
// a second copy. An unload removes the scene at the start of the next frame
// (World::UnloadScene); an unload of a scene that is still loading cancels
// the load.
//
// Build index: the scene's place in content/manifest.json's "scenes", then
// builders in registration order; -1 for any other scene (bundle scenes).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class AsyncOperation {
public:
    const std::string& Name() const { return name_; }
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool Succeeded() const { return succeeded_; }
    // The loaded scene; null before success, after a failure or once unloaded.
    Scene* GetScene() const;

    // Called once when the operation ends (at once when it already has).
    void OnDone(std::function<void(AsyncOperation&)> callback);
    // Called with the progress after every frame's step, the last one with 1.
    void OnProgress(std::function<void(AsyncOperation&, float)> callback);

    struct Work;  // the loader's own state

private:
    friend class SceneLoading;
    friend class SceneSteps;
    void Report(float progress);
    void Complete(bool succeeded);

    std::string name_;
    float progress_ = 0;
    bool done_ = false;
    bool succeeded_ = false;
    Scene* scene_ = nullptr;
    World* world_ = nullptr;
    std::vector<std::function<void(AsyncOperation&)>> onDone_;
    std::vector<std::function<void(AsyncOperation&, float)>> onProgress_;
};

class SceneLoading {
public:
    // Builds a scene's objects from code; false refuses the scene.
    using Builder = std::function<bool(World&, Scene&)>;
    static void RegisterBuilder(std::string name, Builder builder);

    // content/scenes/NAME.json, or the builder of that name.
    static std::shared_ptr<AsyncOperation> LoadAsync(std::string_view name);
    // A scene file at a content path (bundle scenes), loaded under `name`.
    static std::shared_ptr<AsyncOperation> LoadFileAsync(std::string_view name, std::string_view relativePath);
    // The first loaded scene of that name.
    static std::shared_ptr<AsyncOperation> UnloadAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> UnloadAsync(Scene& scene);

    // The same work in one call, for tools and benchmarks: the scene, or null.
    static Scene* LoadNow(std::string_view name);
    static Scene* LoadFileNow(std::string_view name, std::string_view relativePath);

    static bool IsLoading(std::string_view name);
    static int BuildIndex(std::string_view name);
    // "scenes/" + name + ".json"
    static std::string SceneFile(std::string_view name);

    // Writes the scene's objects as a scene file at a content path.
    static bool SaveScene(const Scene& scene, std::string_view relativePath);

    static inline int objectsPerFrame = 2000;
};

}  // namespace engine
