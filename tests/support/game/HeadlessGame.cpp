#include "tests/support/game/HeadlessGame.h"

#include "engine/audio/AudioSystem.h"
#include "engine/content/Content.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SortingLayers.h"
#include "engine/input/InputEvent.h"
#include "game/Game.h"
#include "game/core/GameManager.h"
#include "game/runs/GameDirector.h"
#include "game/ui/DialogWindow.h"
#include "game/ui/MenuSimpleButton.h"

namespace engine::test {

HeadlessGame::HeadlessGame(const char* firstScene) : HeadlessGame(std::unique_ptr<RenderDevice>(), firstScene) {}

HeadlessGame::HeadlessGame(std::unique_ptr<RenderDevice> device, const char* firstScene)
    : renderDevice(1280, 720), ownDevice(std::move(device)) {
    AudioSystem::Attach(w.world, audio);
    input = input::InputStack::Scripted(w.world, Content::Root() / "input");
    RegisterRenderTypes();
    SortingLayers::LoadFromContent();
    pipeline = std::make_unique<RenderPipeline>(w.world, ownDevice ? *ownDevice : static_cast<RenderDevice&>(renderDevice));
    morvex::BuildGame(w.world, firstScene);
}

HeadlessGame::~HeadlessGame() {
    w.world.Quit();
    pipeline.reset();
    if (ownDevice) {
        input.reset();  // its systems go before the world
        w.worldPtr.reset();
        ownDevice.reset();
    }
}

void HeadlessGame::Step(int frames) { w.Step(1.0 / 60, frames); }

bool PassPressToStart(input::ScriptedInputSource& script, const std::function<void()>& step, int maxFrames) {
    auto pressReturn = [&] {
        script.Push(input::InputEvent::KeyDown(input::KeyCode::Return));
        step();
        step();
        script.Push(input::InputEvent::KeyUp(input::KeyCode::Return));
        step();
        step();
    };
    auto continueShown = [] {
        morvex::GameManager* game = morvex::GameManager::HasInstance() ? morvex::GameManager::Instance() : nullptr;
        morvex::GameDirector* director = game ? game->director.Get() : nullptr;
        morvex::MenuSimpleButton* button = director ? director->continueButton.Get() : nullptr;
        return button && button->IsShown();
    };
    auto focusedInPopup = [] {
        morvex::MenuSimpleButton* focused = morvex::MenuSimpleButton::GetFocusedButton();
        return morvex::DialogWindow::currentDialog && focused && focused->IsShown();
    };
    for (int frames = 0; !continueShown() && frames < maxFrames; ++frames) step();
    if (!continueShown()) return false;
    pressReturn();
    for (int frames = 0; !focusedInPopup() && frames < maxFrames; ++frames) step();
    if (!focusedInPopup()) return false;
    pressReturn();
    return true;
}

bool HeadlessGame::PressStart(int maxFrames) {
    return PassPressToStart(*input->Script(), [this] { Step(); }, maxFrames);
}

}  // namespace engine::test
