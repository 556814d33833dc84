#pragma once
// InputStack: the input an app runs on, built in one call: a source (SDL,
// or scripted for headless runs), the RawInput on it, and the
// controller-input service with the default maps of a content folder.
//
//   auto input = InputStack::Sdl(world, Content::Root() / "input", window);
//   while (SDL_PollEvent(&e)) input->HandleEvent(e);   // in the app's loop
//
// Create it after the World and destroy it before; everything is polled
// inside World::Step (Frame.h phase 1). Content that cannot be read leaves
// the service without actions (logged), never without input.

#include <SDL.h>

#include <filesystem>
#include <memory>

#include "engine/input/ControllerInput.h"
#include "engine/input/RawInput.h"
#include "engine/input/RemapStore.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/input/SdlInputSource.h"
#include "engine/input/SettingsKeyValueStore.h"

namespace engine::input {

class InputStack {
public:
    // `script`, when not empty, is a script file for the scripted source.
    static std::unique_ptr<InputStack> Scripted(World& world, const std::filesystem::path& contentFolder,
                                                const std::filesystem::path& script = {});
    static std::unique_ptr<InputStack> Sdl(World& world, const std::filesystem::path& contentFolder,
                                           SDL_Window* window = nullptr);
    ~InputStack();

    // Hands an SDL event to the SDL source; false when it was not input (or the source is scripted).
    bool HandleEvent(const SDL_Event& event) { return sdl_ ? sdl_->HandleEvent(event) : false; }

    InputSource& Source() { return *source_; }
    ScriptedInputSource* Script() { return script_; }
    SdlInputSource* SdlSource() { return sdl_; }
    RawInput& Raw() { return *raw_; }
    ControllerInput& Controllers() { return *controllers_; }
    RemapStore& Remaps() { return *remaps_; }

private:
    InputStack(World& world, std::unique_ptr<InputSource> source, const std::filesystem::path& contentFolder);

    std::unique_ptr<InputSource> source_;
    ScriptedInputSource* script_ = nullptr;
    SdlInputSource* sdl_ = nullptr;
    std::unique_ptr<RawInput> raw_;
    std::unique_ptr<ControllerInput> controllers_;
    SettingsKeyValueStore settings_;
    std::unique_ptr<RemapStore> remaps_;
};

}  // namespace engine::input
