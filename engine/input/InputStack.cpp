/*
 * Builds the input objects in dependency order, each on top of the one before, and takes them down
 * in a fixed order.
 */
#include "engine/input/InputStack.h"

namespace engine::input {

InputStack::InputStack(World& world, std::unique_ptr<InputSource> source, const std::filesystem::path& contentFolder)
    : source_(std::move(source)) {
    // The factories pass one kind of source, so one of these two pointers is null.
    script_ = dynamic_cast<ScriptedInputSource*>(source_.get());
    sdl_ = dynamic_cast<SdlInputSource*>(source_.get());
    raw_ = std::make_unique<RawInput>(world, *source_);
    // Unreadable content becomes an empty InputContent, so the service still gets built.
    controllers_ = std::make_unique<ControllerInput>(world, *raw_, InputContent::LoadFolder(contentFolder).value_or(InputContent{}));
    remaps_ = std::make_unique<RemapStore>(*controllers_, settings_);
    controllers_->SetUserDataStore(remaps_.get());
}

InputStack::~InputStack() {
    // The service goes first, while the store it was handed and the RawInput it reads still exist.
    // source_ is destroyed after this body, so it outlives raw_.
    controllers_.reset();
    remaps_.reset();
    raw_.reset();
}

std::unique_ptr<InputStack> InputStack::Scripted(World& world, const std::filesystem::path& contentFolder,
                                                 const std::filesystem::path& script) {
    auto source = std::make_unique<ScriptedInputSource>();
    if (!script.empty()) source->LoadScriptFile(script);
    return std::unique_ptr<InputStack>(new InputStack(world, std::move(source), contentFolder));
}

std::unique_ptr<InputStack> InputStack::Sdl(World& world, const std::filesystem::path& contentFolder, SDL_Window* window) {
    auto source = std::make_unique<SdlInputSource>();
    source->SetWindow(window);
    return std::unique_ptr<InputStack>(new InputStack(world, std::move(source), contentFolder));
}

}  // namespace engine::input
