#pragma once
// Singleton<T>: the base of every manager. `Instance()` is the one T in the
// open scenes or, when there is none, one made on demand on a new object
// "(singleton) <type name>" kept across scene loads.
//
// - A T that wakes registers itself when none is registered (a second one
//   that wakes is neither registered nor destroyed). Derived types that
//   override OnWake call Singleton<T>::OnWake() first.
// - When the registered instance is destroyed while the game runs, the type
//   hands out none for the rest of the process (the quitting state): a
//   manager placed in a scene that is unloaded is no longer reachable.
// - HasInstance() never looks up or creates anything.
// Main thread only; the lookup and creation (not the registered instance)
// take a per-type lock.

#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "game/base/TypeNames.h"

namespace morvex {

template <class T>
class Singleton : public engine::Component {
public:
    // Raised after a lookup or creation that started with no registered instance.
    static inline engine::Event<> onInstance;

    // None once the type is quitting; otherwise GetInstance().
    static T* Instance() {
        EnsureReset();
        if (applicationIsQuitting) return nullptr;
        return GetInstance();
    }

    static T* GetInstance() {
        EnsureReset();
        // The registered instance needs no lock: entities ask every frame.
        if (T* registered = instance_.Get()) return registered;
        std::lock_guard lock(Mutex());
        if (T* registered = instance_.Get()) return registered;
        if (applicationIsQuitting) return nullptr;
        engine::World* world = engine::World::Current();
        if (!world) return nullptr;

        auto all = world->FindObjectsOfType<T>();
        if (!all.empty()) {
            instance_ = all.front();
            if (all.size() > 1) {
                engine::Log::Error(
                    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the "
                    "scene might fix it.");
                return instance_.Get();
            }
        } else {
            // Register before waking, so the new instance's own wake finds itself.
            std::string objectName = "(singleton) " + TypeNameOf<T>();
            engine::Object* object = world->CreateObject(objectName);
            object->SetActive(false);
            world->DontDestroyOnLoad(object);
            T* created = object->AddComponent<T>();
            instance_ = created;
            object->SetActive(true);
            engine::Log::Info("[Singleton] An instance of " + TypeNameOf<T>() + " is needed in the scene, so '" + objectName +
                              "' was created with DontDestroyOnLoad.");
        }
        if (onInstance.HasListeners()) onInstance.Invoke();
        return instance_.Get();
    }

    // True when an instance is registered and not destroyed.
    static bool HasInstance() { return static_cast<bool>(instance_); }

    static inline bool applicationIsQuitting = false;

protected:
    void OnWake() override { GetInstance(); }

    void OnDestroy() override {
        if (instance_.Get() != static_cast<T*>(this)) return;  // an unregistered duplicate changes nothing
        instance_.Reset();
        engine::World* world = GetWorld();
        if (world && !world->IsQuitting()) applicationIsQuitting = true;
    }

private:
    static std::recursive_mutex& Mutex() {
        static std::recursive_mutex m;
        return m;
    }
    static void EnsureReset() {
        static engine::StaticReset reset{"Singleton<" + TypeNameOf<T>() + ">", [] {
                                             instance_.Reset();
                                             applicationIsQuitting = false;
                                             onInstance.Clear();
                                         }};
    }
    static inline engine::Ref<T> instance_;
};

}  // namespace morvex
