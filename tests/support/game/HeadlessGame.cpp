#include "tests/support/game/HeadlessGame.h"

#include "engine/audio/AudioSystem.h"
#include "engine/content/Content.h"
#include "engine/core/Object.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SortingLayers.h"
#include "engine/input/InputEvent.h"
#include "game/Game.h"
#include "game/core/GameManager.h"
#include "game/runs/GameDirector.h"
#include "game/story/DialogManager.h"
#include "game/story/DialogPortraitPopup.h"
#include "game/ui/DialogWindow.h"
#include "game/ui/MenuSimpleButton.h"

namespace engine::test {

HeadlessGame::HeadlessGame(const char* firstScene) : HeadlessGame(std::unique_ptr<RenderDevice>(), firstScene) {}

HeadlessGame::HeadlessGame(std::unique_ptr<RenderDevice> device, const char* firstScene) : HeadlessGame(std::move(device), {}, firstScene) {}

HeadlessGame::HeadlessGame(const std::filesystem::path& savedData, const char* firstScene)
    : HeadlessGame(std::unique_ptr<RenderDevice>(), savedData, firstScene) {}

HeadlessGame::HeadlessGame(std::unique_ptr<RenderDevice> device, const std::filesystem::path& savedData, const char* firstScene)
    : renderDevice(1280, 720), ownDevice(std::move(device)) {
    // Copied before the game is built, into the fresh directory that MORVEX_DATA_DIR already
    // names.
    if (!savedData.empty())
        std::filesystem::copy(savedData, w.dataDir.Path(), std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    AudioSystem::Attach(w.world, audio);
    input = input::InputStack::Scripted(w.world, Content::Root() / "input");
    RegisterRenderTypes();
    SortingLayers::LoadFromContent();
    // A device handed in wins; the cast gives both branches the same type.
    pipeline = std::make_unique<RenderPipeline>(w.world, ownDevice ? *ownDevice : static_cast<RenderDevice&>(renderDevice));
    if (startDelayFrames > 0) Step(startDelayFrames);
    morvex::BuildGame(w.world, firstScene);
}

// Quit comes first, while the pipeline and input still exist. With an owned device the world is
// also destroyed here, so that it goes before the device; w.world dangles from then on.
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

namespace {

// Holds the key down for two frames and up for two, so one press costs four steps.
void PressReturn(input::ScriptedInputSource& script, const std::function<void()>& step) {
    script.Push(input::InputEvent::KeyDown(input::KeyCode::Return));
    step();
    step();
    script.Push(input::InputEvent::KeyUp(input::KeyCode::Return));
    step();
    step();
}

}  // namespace

// Null until a GameManager exists, so callers can poll it from the first frame.
morvex::GameDirector* Director() {
    return morvex::GameManager::HasInstance() ? morvex::GameManager::Instance()->director.Get() : nullptr;
}

// maxFrames limits each wait, not the whole call: with 100, the three waits take at most 300
// steps, and the presses up to 24 more.
bool PassPressToStart(input::ScriptedInputSource& script, const std::function<void()>& step, int maxFrames) {
    auto pressReturn = [&] { PressReturn(script, step); };
    auto continueShown = [] {
        morvex::GameDirector* director = Director();
        morvex::MenuSimpleButton* button = director ? director->continueButton.Get() : nullptr;
        return button && button->IsShown();
    };
    // Focus alone is not enough, since a button outside a popup may hold it; a dialog must be open
    // as well.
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
    return PassOracleGreeting(script, step, maxFrames);
}

// The wait also ends once the game reaches its menu, so a start without a greeting does not use up
// maxFrames. The result says only that no portrait is open at the end, which also holds when none
// appeared.
bool PassOracleGreeting(input::ScriptedInputSource& script, const std::function<void()>& step, int maxFrames) {
    auto greeting = [] {
        morvex::DialogManager* dialogs = morvex::DialogManager::HasInstance() ? morvex::DialogManager::Instance() : nullptr;
        return dialogs ? dialogs->currentDialogPortrait.Get() : nullptr;
    };
    auto inMenu = [] { return morvex::GameManager::HasInstance() && morvex::GameManager::Instance()->state() == morvex::GameState::Menu; };
    for (int frames = 0; !greeting() && !inMenu() && frames < maxFrames; ++frames) step();
    // The first press completes a line still typing, the next one goes on.
    for (int presses = 0; greeting() && presses < 4; ++presses) PressReturn(script, step);
    return !greeting();
}

bool HeadlessGame::PressStart(int maxFrames) {
    return PassPressToStart(*input->Script(), [this] { Step(); }, maxFrames);
}

bool HeadlessGame::StartToMainPage(int maxFrames) {
    if (!PressStart()) return false;
    // Must match the text the game logs, or the loop runs to maxFrames and the call returns false.
    constexpr const char* kMainPage = "GameDirector: main page";
    for (int i = 0; i < maxFrames && !w.log.Contains(kMainPage); ++i) {
        Step();
        morvex::MenuSimpleButton* focused = morvex::MenuSimpleButton::GetFocusedButton();
        // Pressed directly, not through the script, and only under this object name, so other
        // focused buttons are left alone.
        if (morvex::DialogWindow::currentDialog && focused && focused->GetObject()->name == "Validate") focused->Press();
    }
    return w.log.Contains(kMainPage);
}

}  // namespace engine::test
