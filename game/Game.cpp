/*
 * Starts the game in a given world: makes the world current, registers component types, sets up
 * the physics layers and begins loading the first scene. Loading is asynchronous, so BuildGame
 * returns a GameStart that holds the operation, and the app's loop asks it whether the load has
 * failed. Problems with the layers or the scene are logged here and do not stop BuildGame itself.
 */
#include "game/Game.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioTypes.h"
#include "engine/content/Content.h"
#include "engine/content/SceneLoading.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "game/actors/ActorsTypes.h"
#include "game/ai/AiTypes.h"
#include "game/base/BaseTypes.h"
#include "game/core/CoreTypes.h"
#include "game/input/InputTypes.h"
#include "game/player/PlayerTypes.h"
#include "game/presentation/PresentationTypes.h"
#include "game/progression/ProgressionTypes.h"
#include "game/runs/ReplayProbe.h"
#include "game/runs/RunsTypes.h"
#include "game/story/StoryTypes.h"
#include "game/ui/UiTypes.h"

namespace morvex {

void RegisterGameTypes() {
    engine::RegisterRenderTypes();
    engine::RegisterAudioTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterAnimationTypes();
    // Bases before the folders whose types derive from them.
    RegisterBaseTypes();
    // Once the bases are in, each folder registers its own types. A type that derives from another
    // folder's type needs that folder called earlier.
    RegisterActorsTypes();
    RegisterAiTypes();
    RegisterCoreTypes();
    RegisterPresentationTypes();
    RegisterUiTypes();
    RegisterRunsTypes();
    RegisterStoryTypes();
    RegisterPlayerTypes();
    RegisterProgressionTypes();
    RegisterInputTypes();
    RegisterProgressionTypes();
}

// A default-constructed GameStart, a load still running and a load that succeeded all give false,
// so false does not mean the scene is ready.
bool GameStart::Failed() const { return firstScene_ && firstScene_->IsDone() && !firstScene_->Succeeded(); }

GameStart BuildGame(engine::World& world, const char* firstScene) {
    engine::Log::Info("Morvex starting");
    world.MakeCurrent();
    RegisterGameTypes();
    InstallReplayProbe();
    // Named layers and which of them collide, before any collider exists.
    if (auto layers = engine::Content::Resolve("physics/layers.json"); !layers || !engine::PhysicsLayers::LoadFile(*layers))
        engine::Log::Error("Physics layers could not be read from physics/layers.json; every layer collides with every other");
    // The first scene starts everything else (SystemManager).
    auto load = engine::SceneLoading::LoadAsync(firstScene);
    // The name is copied into the callback, which can run after BuildGame has returned and the
    // caller's pointer is no longer valid.
    load->OnDone([scene = std::string(firstScene)](engine::AsyncOperation& op) {
        if (!op.Succeeded()) engine::Log::Error("The first scene " + scene + " did not load; nothing starts");
    });
    return GameStart(load);
}

}  // namespace morvex
