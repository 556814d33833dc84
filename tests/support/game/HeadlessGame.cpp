#include "tests/support/game/HeadlessGame.h"

#include "engine/audio/AudioSystem.h"
#include "engine/content/Content.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SortingLayers.h"
#include "game/Game.h"

namespace engine::test {

HeadlessGame::HeadlessGame(const char* firstScene) : renderDevice(1280, 720) {
    AudioSystem::Attach(w.world, audio);
    input = input::InputStack::Scripted(w.world, Content::Root() / "input");
    RegisterRenderTypes();
    SortingLayers::LoadFromContent();
    pipeline = std::make_unique<RenderPipeline>(w.world, renderDevice);
    morvex::BuildGame(w.world, firstScene);
}

HeadlessGame::~HeadlessGame() {
    w.world.Quit();
    pipeline.reset();
}

void HeadlessGame::Step(int frames) { w.Step(1.0 / 60, frames); }

}  // namespace engine::test
