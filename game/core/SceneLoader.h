#pragma once
// SceneLoader: loads every scene after the first additively, one object tree
// beside the others, unloads them by name, and keeps the registry of loaded
// scenes (their SceneInfo). Scene files and the additive load itself are the
// engine's (engine/content/SceneLoading.h).
//
// Load(name, done, loading):
// - a registered scene: `done` gets its SceneInfo at the end of the frame; no
//   progress is reported;
// - "Game": comes from the on-demand bundle "game" (BundleName), polled frame
//   by frame (with the cellular-data confirmation when the download waits for
//   Wi-Fi), then its first scene is loaded; `loading` reports 0 then 1 at once;
// - any other scene: the engine's load; `loading` reports 0 at once and at the
//   end of every frame while it runs, then 1 once.
// `done` then gets the scene's SceneInfo, or null when the scene has none (it
// is then not registered and cannot be unloaded here). isLoading is shared by
// all loads: the first to complete clears it.
// Unload(name): forgets the scene at once; the engine unloads it at the end of
// the frame; then unused resources are released (also whenever the
// application loses the focus).

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/content/OnDemandBundles.h"
#include "engine/content/SceneLoading.h"
#include "engine/core/Object.h"
#include "game/base/Singleton.h"
#include "game/core/SceneInfo.h"

namespace morvex {

class SceneLoader : public Singleton<SceneLoader> {
public:
    using DoneCallback = std::function<void(SceneInfo*)>;
    using LoadingCallback = std::function<void(const std::string& sceneName, float progress)>;

    // state ------------------------------------------------------------------
    std::map<std::string, engine::Ref<SceneInfo>> currentScenes;
    std::vector<engine::Ref<SceneInfo>> _currentScenes;  // registration order
    bool isLoading = false;
    float progress = 0;  // set to 0 when a load starts
    static inline const std::string BundleName = "game";

    // loading ----------------------------------------------------------------
    bool Load(const std::string& sceneName, DoneCallback doneCallback = {}, LoadingCallback loadingCallback = {});
    bool Load(SceneInfo* sceneInfo, DoneCallback doneCallback = {}, LoadingCallback loadingCallback = {});
    void Unload(SceneInfo* sceneInfo);
    void Unload(const std::string& sceneName);

    // registry ---------------------------------------------------------------
    bool SceneIsLoaded(const std::string& sceneName) const { return currentScenes.count(sceneName) > 0; }
    SceneInfo* GetActiveScene(const std::string& sceneName) const;
    template <class T>
    T* GetComponentInScene(const std::string& sceneName) const {
        SceneInfo* info = GetActiveScene(sceneName);
        return info ? info->GetComponent<T>() : nullptr;
    }
    template <class T>
    T* GetComponentInSceneChildren(const std::string& sceneName) const {
        SceneInfo* info = GetActiveScene(sceneName);
        return info ? info->GetObject()->GetComponentInChildren<T>(true) : nullptr;
    }
    // A loaded scene of that name with a build index of 0 or more.
    bool SceneExists(const std::string& sceneName) const;
    void AddToCurrentScenes(SceneInfo* sceneInfo);
    static SceneInfo* FindSceneInfo(engine::Scene* scene);

    // A full release of what nothing uses any more (tables, failed loads).
    static void CleanUpMemory();

    static void Describe(engine::TypeBuilder<SceneLoader>& t);

protected:
    void OnStart() override;
    void OnApplicationFocus(bool focused) override;

private:
    engine::Routine LoadRoutine(std::string sceneName, std::shared_ptr<engine::AsyncOperation> operation, DoneCallback done);
    engine::Routine ProgressRoutine(std::string sceneName, std::shared_ptr<engine::AsyncOperation> operation,
                                    LoadingCallback loading);
    engine::Routine DoneAtEndOfFrame(engine::Ref<SceneInfo> info, DoneCallback done);
    engine::Routine UnloadRoutine(std::string sceneName, engine::Ref<SceneInfo> info);
};

}  // namespace morvex
