/*
 * Turns a scene name or file into an AsyncOperation and advances it in steps that ContentPump
 * runs, or that LoadNow repeats in a loop. A load first checks its source and creates the scene,
 * then builds objects within a budget per step, and last resolves references and activates the
 * roots. Failures and cancels leave through Refuse, which removes the partial scene. The shared
 * `loading` map lets a second request join a running load and lets an unload by name cancel it.
 * Complete ends an operation once and runs its done callbacks.
 */
#include "engine/content/SceneLoading.h"

#include <algorithm>
#include <map>

#include "engine/content/Content.h"
#include "engine/content/ContentPump.h"
#include "engine/content/ObjectReader.h"
#include "engine/content/ObjectWriter.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"

namespace engine {

struct AsyncOperation::Work {
    enum class Kind { Load, Unload } kind = Kind::Load;
    std::string file;  // empty: a builder
    SceneLoading::Builder builder;
    bool started = false;
    // On a load it stops the work at the next step. On an unload it records that a running load
    // was cancelled, so finding no scene counts as success.
    bool cancelled = false;
    Json json;
    // Index of the next root in "objects", whereas total counts objects, as progress is measured
    // in objects.
    size_t next = 0;
    size_t total = 0;
    std::unique_ptr<ObjectReader> reader;
    // May dangle by the time the step runs, so SceneAlive has to confirm it before it is
    // dereferenced.
    Scene* unloadTarget = nullptr;  // for an unload by scene
};

namespace {

struct State {
    std::map<std::string, SceneLoading::Builder, std::less<>> builders;
    // The map above sorts by name, so the registration order that BuildIndex needs is kept here.
    std::vector<std::string> builderOrder;
    // Loads in flight by scene name, with their work (for joins and cancels).
    std::map<std::string, std::pair<std::weak_ptr<AsyncOperation>, std::shared_ptr<AsyncOperation::Work>>, std::less<>> loading;
};

State& S() {
    static State s;
    return s;
}

// Registered builders are dropped too and have to be registered again. objectsPerFrame lives
// outside State, so it is restored by hand.
StaticReset reset{"SceneLoading", [] {
                      S() = State{};
                      SceneLoading::objectsPerFrame = 2000;
                  }};

// Compares addresses without touching the scene, so a pointer to a removed scene may be passed.
// The world is dereferenced and must still exist.
bool SceneAlive(World* world, Scene* scene) {
    if (!world || !scene) return false;
    for (Scene* s : world->Scenes())
        if (s == scene) return true;
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// AsyncOperation

Scene* AsyncOperation::GetScene() const { return SceneAlive(world_, scene_) ? scene_ : nullptr; }

void AsyncOperation::OnDone(std::function<void(AsyncOperation&)> callback) {
    if (!callback) return;
    if (done_)
        callback(*this);
    else
        onDone_.push_back(std::move(callback));
}

void AsyncOperation::OnProgress(std::function<void(AsyncOperation&, float)> callback) {
    if (callback) onProgress_.push_back(std::move(callback));
}

void AsyncOperation::Report(float progress) {
    progress_ = progress;
    // Iterates over a copy, because a callback may add another one and reallocate the vector. The
    // added one is first called at the next report.
    auto callbacks = onProgress_;
    for (auto& c : callbacks) c(*this, progress);
}

// Progress listeners get their final 1 while IsDone is still false, and only on success. After a
// failure Progress() also reads 1, so callers must look at Succeeded.
void AsyncOperation::Complete(bool succeeded) {
    if (done_) return;
    succeeded_ = succeeded;
    if (succeeded) Report(1);
    progress_ = 1;
    // Set before the callbacks run, so that an OnDone made from inside one is called at once and
    // not stored in a list that nobody will run again.
    done_ = true;
    auto callbacks = std::move(onDone_);
    onDone_.clear();
    onProgress_.clear();
    for (auto& c : callbacks) c(*this);
}

// ---------------------------------------------------------------------------
// the steps

namespace {

// Removes the entry only if it still belongs to this operation. After an unload cancels a load, a
// new load of the same name may already be registered, and the old one must not erase it as it
// ends.
void Forget(const AsyncOperation& op) {
    auto& loading = S().loading;
    auto it = loading.find(op.Name());
    if (it != loading.end() && it->second.first.lock().get() == &op) loading.erase(it);
}

}  // namespace

class SceneSteps {
public:
    static std::shared_ptr<AsyncOperation> Start(std::string_view name, std::string file, SceneLoading::Builder builder,
                                                 bool now);
    static std::shared_ptr<AsyncOperation> StartUnload(std::string_view name, Scene* target);

    // One frame's share of a load; true while more remains.
    static bool Load(AsyncOperation& op, AsyncOperation::Work& w) {
        World* world = op.world_;
        // Checked before anything else, so a load cancelled ahead of its first step never creates
        // a scene.
        if (w.cancelled) return Refuse(op, w, nullptr), false;
        if (!w.started) {
            w.started = true;
            return Begin(op, w);
        }
        // Other code, such as an UnloadAsync given the Scene itself, may have removed the scene
        // between two steps; building on would write into a scene that is gone.
        if (!SceneAlive(world, op.scene_)) {
            Log::Error("Scene " + op.Name() + " was unloaded while it loaded");
            op.scene_ = nullptr;
            return Refuse(op, w, nullptr), false;
        }
        const Json& objects = w.json["objects"];
        size_t before = w.reader->ObjectCount();
        // The budget is tested between roots, so a root's tree is never split and a step may
        // overshoot: with a budget of 2000 and roots of 1500 objects, two are read and the step
        // ends at 3000. The floor of 1 keeps a zero or negative objectsPerFrame from stalling the
        // load, which would make LoadNow loop forever.
        while (w.next < objects.size() &&
               w.reader->ObjectCount() - before < static_cast<size_t>(std::max(1, SceneLoading::objectsPerFrame))) {
            w.reader->Read(objects[w.next], *op.scene_);
            ++w.next;
        }
        if (w.next < objects.size()) {
            // With 3000 of 6000 objects read this reports 0.45. The step that reads the last root
            // skips this report and goes on to finish.
            op.Report(0.9f * static_cast<float>(w.reader->ObjectCount()) / static_cast<float>(std::max<size_t>(1, w.total)));
            return true;
        }
        if (!w.reader->Finish()) return Refuse(op, w, &w.reader->report), false;
        w.reader->Activate();
        w.json = Json();
        // Done before Complete, so IsLoading is already false when the last progress callback
        // runs.
        Forget(op);
        op.Complete(true);
        return false;
    }

    // A scene given by name is looked up when the step runs, not when the unload was requested.
    static bool Unload(AsyncOperation& op, AsyncOperation::Work& w) {
        World* world = op.world_;
        Scene* scene = w.unloadTarget ? (SceneAlive(world, w.unloadTarget) ? w.unloadTarget : nullptr)
                                      : (world ? world->FindScene(op.Name()) : nullptr);
        if (!scene) {
            if (!w.cancelled) Log::Warning("Cannot unload scene " + op.Name() + ": it is not loaded");
            op.Complete(w.cancelled);
            return false;
        }
        world->UnloadScene(*scene);
        op.Complete(true);
        return false;
    }

private:
    // The first step of a load; true means that objects remain to be built. A builder does all its
    // work here, so its load ends in this step.
    static bool Begin(AsyncOperation& op, AsyncOperation::Work& w) {
        World* world = op.world_;
        if (!world) {
            Log::Error("Cannot load scene " + op.Name() + ": there is no world");
            return Refuse(op, w, nullptr), false;
        }
        if (w.builder) {
            op.scene_ = &world->CreateScene(op.Name());
            if (!w.builder(*world, *op.scene_)) {
                Log::Error("Scene refused: " + op.Name() + " (its builder failed)");
                return Refuse(op, w, nullptr), false;
            }
            Forget(op);
            op.Complete(true);
            return false;
        }
        ContentReport report;
        report.file = w.file;
        std::string error;
        auto text = Content::ReadText(w.file, &error);
        if (!text) {
            Log::Error("Cannot load scene " + op.Name() + " from " + w.file + ": " + error);
            return Refuse(op, w, nullptr), false;
        }
        // The false turns off parse exceptions: malformed text gives a discarded value, which is
        // tested below.
        w.json = Json::parse(*text, nullptr, false);
        text.reset();
        if (w.json.is_discarded()) {
            report.Error("", "not valid JSON");
        } else if (!w.json.is_object()) {
            report.Error("", "a scene file is a JSON object with \"objects\"");
        } else {
            // Problems are gathered before refusing, so a stray key and a missing "objects" show
            // up in the same log. A "name" key is accepted but not used: the scene takes the
            // operation's name.
            for (auto& [key, value] : w.json.items())
                if (key != "objects" && key != "name") report.Error(key.substr(0, 40), "no such key (expected objects)");
            auto objects = w.json.find("objects");
            if (objects == w.json.end() || !objects->is_array())
                report.Error("objects", "a scene file holds an array \"objects\"");
            else
                for (const auto& o : *objects) w.total += ObjectReader::CountObjects(o);
        }
        if (!report.Ok()) return Refuse(op, w, &report), false;
        // Created only after the file has passed its checks, so a malformed file leaves no empty
        // scene behind.
        op.scene_ = &world->CreateScene(op.Name());
        w.reader = std::make_unique<ObjectReader>(*world, w.file);
        op.Report(0);
        return true;
    }

    // The common exit for loads that fail or are cancelled. `report` may point into w.reader, so
    // the reader must still exist when it is logged. A null report means that the caller has
    // logged the reason or that the load was cancelled.
    static void Refuse(AsyncOperation& op, AsyncOperation::Work& w, const ContentReport* report) {
        if (report) report->LogRefusal("Scene " + op.Name());
        if (w.reader) w.reader->Discard();
        if (SceneAlive(op.world_, op.scene_)) op.world_->UnloadScene(*op.scene_);
        op.scene_ = nullptr;
        w.json = Json();
        Forget(op);
        op.Complete(false);
    }
};

// ---------------------------------------------------------------------------
// SceneLoading

std::shared_ptr<AsyncOperation> SceneSteps::Start(std::string_view name, std::string file, SceneLoading::Builder builder,
                                                  bool now) {
    auto& s = S();
    // Joining goes by name alone: a second request with another file still gets the running
    // operation. An immediate load does not join, since it has to finish within this call.
    if (!now)
        if (auto it = s.loading.find(name); it != s.loading.end())
            if (auto running = it->second.first.lock(); running && !running->IsDone()) return running;
    auto op = std::shared_ptr<AsyncOperation>(new AsyncOperation());
    op->name_ = std::string(name);
    // The world is fixed at the request; a later change of the current world does not redirect the
    // load. A null world is reported by the first step.
    op->world_ = World::Current();
    auto work = std::make_shared<AsyncOperation::Work>();
    work->file = std::move(file);
    work->builder = std::move(builder);
    if (now) {
        while (Load(*op, *work)) {
        }
        return op;
    }
    s.loading[op->name_] = {op, work};
    // The closure owns the operation and its work, so a load runs to its end even if the caller
    // drops the result. The map holds the operation weakly.
    detail::ContentPump::Add([op, work] { return Load(*op, *work); });
    return op;
}

std::shared_ptr<AsyncOperation> SceneSteps::StartUnload(std::string_view name, Scene* target) {
    auto op = std::shared_ptr<AsyncOperation>(new AsyncOperation());
    op->name_ = std::string(name);
    op->world_ = World::Current();
    auto work = std::make_shared<AsyncOperation::Work>();
    work->kind = AsyncOperation::Work::Kind::Unload;
    work->unloadTarget = target;
    // An unload by scene cancels nothing here. If that scene is still loading, the load finds it
    // gone at its next step and refuses itself.
    if (!target) {
        // A load still in flight is cancelled: it removes what it built next frame.
        auto& loading = S().loading;
        if (auto it = loading.find(name); it != loading.end()) {
            if (auto running = it->second.first.lock(); running && !running->IsDone()) {
                it->second.second->cancelled = true;
                work->cancelled = true;
            }
            // Erased at once so that a new load of this name starts afresh instead of joining the
            // cancelled one.
            loading.erase(it);
        }
    }
    detail::ContentPump::Add([op, work] { return Unload(*op, *work); });
    return op;
}

void SceneLoading::RegisterBuilder(std::string name, Builder builder) {
    auto& s = S();
    // Registering a name again replaces the builder but keeps its first place, so its build index
    // does not move.
    if (!s.builders.count(name)) s.builderOrder.push_back(name);
    s.builders[std::move(name)] = std::move(builder);
}

std::string SceneLoading::SceneFile(std::string_view name) { return "scenes/" + std::string(name) + ".json"; }

namespace {
std::shared_ptr<AsyncOperation> StartByName(std::string_view name, bool now) {
    auto& s = S();
    // A builder wins over a scene file of the same name.
    if (auto it = s.builders.find(name); it != s.builders.end()) return SceneSteps::Start(name, {}, it->second, now);
    return SceneSteps::Start(name, SceneLoading::SceneFile(name), {}, now);
}
}  // namespace

std::shared_ptr<AsyncOperation> SceneLoading::LoadAsync(std::string_view name) { return StartByName(name, false); }

std::shared_ptr<AsyncOperation> SceneLoading::LoadFileAsync(std::string_view name, std::string_view relativePath) {
    return SceneSteps::Start(name, std::string(relativePath), {}, false);
}

std::shared_ptr<AsyncOperation> SceneLoading::UnloadAsync(std::string_view name) { return SceneSteps::StartUnload(name, nullptr); }

std::shared_ptr<AsyncOperation> SceneLoading::UnloadAsync(Scene& scene) {
    return SceneSteps::StartUnload(scene.Name(), &scene);
}

// The operation may die at the end of this statement; the scene stays, because the world holds it.
Scene* SceneLoading::LoadNow(std::string_view name) { return StartByName(name, true)->GetScene(); }

Scene* SceneLoading::LoadFileNow(std::string_view name, std::string_view relativePath) {
    return SceneSteps::Start(name, std::string(relativePath), {}, true)->GetScene();
}

bool SceneLoading::IsLoading(std::string_view name) {
    auto& loading = S().loading;
    auto it = loading.find(name);
    if (it == loading.end()) return false;
    auto op = it->second.first.lock();
    return op && !op->IsDone();
}

// With 3 scenes in the manifest, the second registered builder gets 3 + 1 = 4. A name in both
// lists takes its manifest index.
int SceneLoading::BuildIndex(std::string_view name) {
    const auto& listed = Content::ManifestScenes();
    for (size_t i = 0; i < listed.size(); ++i)
        if (listed[i] == name) return static_cast<int>(i);
    const auto& order = S().builderOrder;
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] == name) return static_cast<int>(listed.size() + i);
    return -1;
}

bool SceneLoading::SaveScene(const Scene& scene, std::string_view relativePath) {
    std::string error;
    // The replace handler substitutes invalid UTF-8 in names or text; the default one would throw
    // from dump.
    if (!Content::WriteText(relativePath, WriteScene(scene).dump(2, ' ', false, Json::error_handler_t::replace), &error)) {
        Log::Error("Cannot save scene " + scene.Name() + ": " + error);
        return false;
    }
    return true;
}

}  // namespace engine
