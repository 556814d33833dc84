/*
 * Runs scene loads and unloads as routines spread over frames and records finished scenes by name.
 * Load answers from the registry when it can; otherwise it starts LoadRoutine, which waits for the
 * engine, finds the scene's SceneInfo, registers it and calls back, with ProgressRoutine beside it
 * when progress is wanted. Unload takes the name out of the registry first and leaves the engine's
 * work to UnloadRoutine. The map serves lookups by name and the vector keeps the order;
 * AddToCurrentScenes and Unload change both together.
 */
#include "game/core/SceneLoader.h"

#include "engine/content/Resources.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/LevelLoader.h"
#include "game/core/SceneGravity.h"
#include "game/core/Scenes.h"
#include "game/core/WaitThenLoadScreen.h"

namespace morvex {

void SceneLoader::Describe(engine::TypeBuilder<SceneLoader>&) {}

void SceneLoader::OnStart() { engine::Log::Info("RetrieveAssetBundleAsync"); }

void SceneLoader::OnApplicationFocus(bool focused) {
    if (!focused) CleanUpMemory();
}

void SceneLoader::CleanUpMemory() { engine::Resources::UnloadUnused(); }

// ---------------------------------------------------------------------------
// loading

bool SceneLoader::Load(SceneInfo* sceneInfo, DoneCallback doneCallback, LoadingCallback loadingCallback) {
    if (!sceneInfo) {
        engine::Log::Warning("SceneLoader: no scene to load");
        return false;
    }
    return Load(sceneInfo->sceneName, std::move(doneCallback), std::move(loadingCallback));
}

bool SceneLoader::Load(const std::string& sceneName, DoneCallback doneCallback, LoadingCallback loadingCallback) {
    engine::Log::Info("Load");
    if (auto it = currentScenes.find(sceneName); it != currentScenes.end()) {
        // Deferred, so the caller gets true back before its callback runs, as with a real load.
        if (doneCallback) StartRoutine(DoneAtEndOfFrame(it->second, std::move(doneCallback)));
        return true;
    }
    std::shared_ptr<engine::AsyncOperation> operation;
    // A null operation marks the bundled scene for both routines: LoadRoutine then requests the
    // bundle, and ProgressRoutine finishes without waiting.
    if (sceneName != Scenes::game) operation = engine::SceneLoading::LoadAsync(sceneName);
    StartRoutine(LoadRoutine(sceneName, operation, std::move(doneCallback)));
    if (loadingCallback) StartRoutine(ProgressRoutine(sceneName, operation, std::move(loadingCallback)));
    return true;
}

engine::Routine SceneLoader::DoneAtEndOfFrame(engine::Ref<SceneInfo> info, DoneCallback done) {
    co_await engine::EndOfFrame{};
    done(info.Get());
}

// The name and the callback are taken by value because the routine goes on after Load has
// returned, when references to the caller's arguments could dangle.
engine::Routine SceneLoader::LoadRoutine(std::string sceneName, std::shared_ptr<engine::AsyncOperation> operation,
                                         DoneCallback done) {
    isLoading = true;
    progress = 0;
    if (!operation) {
        // The scene "Game" is delivered on demand, in its bundle.
        engine::Log::Info("LoadAssetBundleCoroutine");
        auto request = engine::OnDemandBundles::Request(BundleName);
        engine::Log::Info("Requested bundle " + request->Describe());
        while (!request->IsDone()) {
            engine::Log::Info(request->Describe());
            if (request->Status() == engine::BundleStatus::WaitingForWiFi) {
                // Shared: the answer may come after this routine was stopped.
                auto answered = std::make_shared<bool>(false);
                engine::OnDemandBundles::ShowCellularDataConfirmation([answered](bool accepted, const std::string& error) {
                    if (error.empty()) engine::Log::Info(std::string("Cellular data download ") + (accepted ? "accepted" : "declined"));
                    *answered = true;
                });
                // Conditions capture plain pointers (kept alive by this frame):
                // g++ 12 destroys a co_await temporary twice, which a capture
                // that owns heap memory does not survive.
                const bool* flag = answered.get();
                co_await engine::WaitUntil{[flag] { return *flag; }};
                const engine::BundleRequest* r = request.get();
                // The status can still read WaitingForWiFi after the answer, accepted or declined.
                // Without this second wait the next pass of the loop would show the confirmation
                // again.
                co_await engine::WaitWhile{[r] { return r->Status() == engine::BundleStatus::WaitingForWiFi; }};
            }
            co_await engine::NextFrame{};
        }
        engine::Log::Info("Done " + request->Describe());
        // An error only costs one more frame here; whether the load goes on is decided below by
        // the bundle's scene paths.
        if (request->HasError()) co_await engine::NextFrame{};

        auto bundle = request->GetBundle();
        engine::Log::Info("gamebundleRequest " + (bundle ? bundle->Name() : std::string("(none)")));
        // A missing bundle gives an empty list, so the one test for emptiness covers both a null
        // bundle and one without scenes.
        std::vector<std::string> scenePaths = bundle ? bundle->ScenePaths() : std::vector<std::string>{};
        if (bundle) {
            for (const auto& path : scenePaths) engine::Log::Info(path);
            for (const auto& asset : bundle->AssetNames()) engine::Log::Info(asset);
        }
        if (scenePaths.empty()) {
            // A bundle that holds no scene (a failed delivery) cannot be opened.
            engine::Log::Error("The bundle " + BundleName + " holds no scene; " + sceneName + " is not loaded");
        } else {
            operation = engine::SceneLoading::LoadFileAsync(sceneName, scenePaths.front());
            const engine::AsyncOperation* op = operation.get();
            co_await engine::WaitUntil{[op] { return op->IsDone(); }};
        }
    } else {
        const engine::AsyncOperation* op = operation.get();
        co_await engine::WaitUntil{[op] { return op->IsDone(); }};
    }

    // A failed bundle comes through here too: when no scene of that name is found, info is null,
    // nothing is registered and the callback still runs, with null.
    isLoading = false;
    engine::Scene* scene = GetWorld()->FindScene(sceneName);
    SceneInfo* info = FindSceneInfo(scene);
    engine::Log::Info(BundleName + " " + sceneName);
    if (info) {
        info->scene = scene;
        // Has no effect when the info registered itself under this name as it woke.
        AddToCurrentScenes(info);
    }
    if (done) done(info);
}

engine::Routine SceneLoader::ProgressRoutine(std::string sceneName, std::shared_ptr<engine::AsyncOperation> operation,
                                             LoadingCallback loading) {
    // Reports only 0 or 1, never a fraction. A load found done at the third end of frame gives 0,
    // 0 here, 0 after each of the first two frames, then 1.
    loading(sceneName, 0);
    if (!operation) {
        loading(sceneName, 1);
        co_return;
    }
    loading(sceneName, 0);
    for (;;) {
        co_await engine::EndOfFrame{};
        // Tested right after the wait, so no further 0 is sent once the load is done.
        if (operation->IsDone()) break;
        loading(sceneName, 0);
    }
    loading(sceneName, 1);
}

// ---------------------------------------------------------------------------
// unloading

void SceneLoader::Unload(SceneInfo* sceneInfo) {
    if (sceneInfo) Unload(sceneInfo->sceneName);
}

void SceneLoader::Unload(const std::string& sceneName) {
    auto it = currentScenes.find(sceneName);
    if (it == currentScenes.end()) return;
    // Copied before the erase, which destroys the map entry that the iterator points to.
    engine::Ref<SceneInfo> info = it->second;
    currentScenes.erase(it);
    // Also sweeps out entries whose SceneInfo no longer exists.
    std::erase_if(_currentScenes, [&](const engine::Ref<SceneInfo>& r) { return r == info || !r; });
    // The name is already gone from the registry, so a second Unload in the same frame returns
    // early and starts no second routine.
    StartRoutine(UnloadRoutine(sceneName, info));
}

engine::Routine SceneLoader::UnloadRoutine(std::string sceneName, engine::Ref<SceneInfo> info) {
    co_await engine::EndOfFrame{};
    std::shared_ptr<engine::AsyncOperation> operation;
    // Prefers the scene that holds the info; the name is the fallback when the info is gone by the
    // end of the frame.
    if (SceneInfo* i = info.Get(); i && i->GetObject()->GetScene())
        operation = engine::SceneLoading::UnloadAsync(*i->GetObject()->GetScene());
    else
        operation = engine::SceneLoading::UnloadAsync(sceneName);
    const engine::AsyncOperation* op = operation.get();
    co_await engine::WaitUntil{[op] { return op->IsDone(); }};
    // Comes after the wait because the scene's resources count as used until it is unloaded.
    CleanUpMemory();
}

// ---------------------------------------------------------------------------
// registry

SceneInfo* SceneLoader::GetActiveScene(const std::string& sceneName) const {
    auto it = currentScenes.find(sceneName);
    return it == currentScenes.end() ? nullptr : it->second.Get();
}

bool SceneLoader::SceneExists(const std::string& sceneName) const {
    engine::World* world = GetWorld();
    // Asks the world, not the registry, so a scene without a SceneInfo can count as well.
    return world && world->FindScene(sceneName) && engine::SceneLoading::BuildIndex(sceneName) >= 0;
}

void SceneLoader::AddToCurrentScenes(SceneInfo* sceneInfo) {
    // The first info under a name stays; a later one with the same name is ignored, which keeps
    // the map and the vector in step.
    if (!sceneInfo || currentScenes.count(sceneInfo->sceneName)) return;
    currentScenes[sceneInfo->sceneName] = sceneInfo;
    _currentScenes.emplace_back(sceneInfo);
}

SceneInfo* SceneLoader::FindSceneInfo(engine::Scene* scene) {
    if (!scene) return nullptr;
    // Looks at root objects only and takes the first match, so a SceneInfo deeper in the tree is
    // not found.
    for (engine::Object* root : scene->Roots())
        if (auto* info = root->GetComponent<SceneInfo>()) return info;
    return nullptr;
}

}  // namespace morvex
