/*
 * Registers the game's component types, prepares the world and starts loading the first scene.
 * BuildGame works in a fixed order: current world, types, collision layers, then the load, whose
 * scene relies on all three. It returns while the load may still be running, and the GameStart it
 * hands back reports the outcome later.
 */
#include "game/core/Game.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioTypes.h"
#include "engine/content/Content.h"
#include "engine/content/SceneLoading.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "game/core/CoreHelperTypes.h"
#include "game/core/Recycler.h"
#include "game/core/SceneLoader.h"
#include "game/core/StartupTypes.h"
#include "game/presentation/CameraTypes.h"
#include "game/presentation/FXTypes.h"
#include "game/presentation/SoundTypes.h"
#include "game/ui/LocalizationTypes.h"

namespace morvex {

namespace {
constexpr const char* kFirstScene = "System";

// Runs once during static initialisation and again in BuildGame, so the functions called here have
// to accept being repeated.
void RegisterGameTypes() {
    engine::RegisterRenderTypes();
    engine::RegisterAudioTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterAnimationTypes();
    RegisterCoreHelperTypes();
    RegisterPoolTypes();
    RegisterSceneTypes();
    RegisterSoundTypes();
    RegisterFXTypes();
    RegisterCameraTypes();
    RegisterLocalizationTypes();
    RegisterStartupTypes();
}

// Also before BuildGame: any binary that holds the game (the default content's
// tests too) can read the shipped scenes.
[[maybe_unused]] const bool registered = (RegisterGameTypes(), true);
}  // namespace

// False while the load is still running, and for a default-made GameStart, which holds no
// operation.
bool GameStart::Failed() const { return firstScene_ && firstScene_->IsDone() && !firstScene_->Succeeded(); }

GameStart BuildGame(engine::World& world) {
    engine::Log::Info("Morvex starting");
    world.MakeCurrent();
    RegisterGameTypes();
    // Named layers and which of them collide, before any collider exists.
    if (auto layers = engine::Content::Resolve("physics/layers.json"); !layers || !engine::PhysicsLayers::LoadFile(*layers))
        engine::Log::Error("Physics layers could not be read from physics/layers.json; every layer collides with every other");
    // The first scene starts everything else (SystemManager).
    auto load = engine::SceneLoading::LoadAsync(kFirstScene);
    // kFirstScene is a compile-time constant, so the callback captures nothing and can run after
    // BuildGame has returned.
    load->OnDone([](engine::AsyncOperation& op) {
        if (!op.Succeeded()) engine::Log::Error(std::string("The first scene ") + kFirstScene + " did not load; nothing starts");
    });
    // The result shares ownership of the operation, so Failed can still be asked once this
    // function's own handle is gone.
    return GameStart(load);
}

}  // namespace morvex
