// Fuzzes what the controller manager and a key remapping line read: the
// bytes are the stored remap value of player 0's keyboard map, then a NUL
// byte and content/input/controllers.json, then a NUL byte and glyphs.json
// (a missing part: the shipped file). The manager starts on them in a
// content folder of this process (whose render/ is the shipped one, so
// glyph sprites load), a remapping line sets up and takes a key, and every
// action's glyph is looked up for every controller and model. Whatever the
// bytes, nothing may crash.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/Content.h"
#include "engine/core/Object.h"
#include "engine/input/KeyValueStore.h"
#include "engine/input/RemapStore.h"
#include "game/Game.h"
#include "game/core/GameParameters.h"
#include "game/input/ActionMapper.h"
#include "game/input/ControllerButton.h"
#include "game/input/ControllerManager.h"
#include "game/ui/MenuSimpleButton.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/FuzzScratch.h"

namespace {

std::string shippedModels, shippedGlyphs;

std::string ReadShipped(const char* relative) {
    std::ifstream in(engine::Content::Root() / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartInputFuzzing();
    morvex::RegisterGameTypes();
    shippedModels = ReadShipped("input/controllers.json");
    shippedGlyphs = ReadShipped("input/glyphs.json");
    const auto& root = fuzz::ScratchDir("controller-glyphs");
    std::error_code ec;
    std::filesystem::create_symlink(engine::Content::Root() / "render", root / "render", ec);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace morvex;
    using namespace engine::input;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const size_t first = bytes.find('\0');
    const size_t second = first == std::string_view::npos ? first : bytes.find('\0', first + 1);
    const std::string_view remap = bytes.substr(0, first);
    const std::string_view models = first == std::string_view::npos ? std::string_view(shippedModels)
                                                                     : bytes.substr(first + 1, second - first - 1);
    const std::string_view glyphs = second == std::string_view::npos ? std::string_view(shippedGlyphs) : bytes.substr(second + 1);

    fuzz::InputWorld in;
    const auto& root = fuzz::ScratchDir("controller-glyphs");
    engine::Content::SetRoot(root);
    fuzz::WriteFile(root / "input/controllers.json", models);
    fuzz::WriteFile(root / "input/glyphs.json", glyphs);

    fuzz::MemoryStore store;
    store.values[RemapStore::KeyFor(0, "Default", "Default")] = std::string(remap);
    RemapStore remaps(in.service, store);
    in.service.SetUserDataStore(&remaps);

    in.world.CreateObject("Android")->AddComponent<GameParameters>()->useController = true;
    ControllerManager* manager = in.world.CreateObject("controllers")->AddComponent<ControllerManager>();
    engine::Object* line = in.world.CreateObject("UpLine");
    auto* button = line->AddComponent<MenuSimpleButton>();
    auto* glyph = line->AddComponent<ControllerButton>();
    glyph->actionName = "Up";
    glyph->secondaryActionName = "FlyVertical";
    auto* mapper = line->AddComponent<ActionMapper>();
    mapper->simpleButton = button;
    mapper->controllerButton = glyph;
    in.Frames(1, [] {});

    button->Press();
    in.Frames(1, [] {});
    in.source.Push(InputEvent::KeyDown(KeyCode::J));
    in.Frames(1, [] {});
    in.source.Push(InputEvent::KeyUp(KeyCode::J));
    in.Frames(2, [] {});

    InputPlayer* player = in.service.GetPlayer(0);
    if (!player) return 0;
    InputController* controllers[] = {player->Keyboard(), player->Mouse(), manager->GetCurrentController()};
    for (const InputAction& action : fuzz::ShippedInput().actions)
        for (InputController* c : controllers)
            for (int model = 0; model <= static_cast<int>(ControllerManager::ControllerModel::Touch); ++model) {
                auto sprite =
                    manager->GetGlyphWithAction(action.name, c, static_cast<ControllerManager::ControllerModel>(model), player);
                (void)manager->GetSecondaryGlyph(sprite);
            }
    for (int zone = 0; zone <= static_cast<int>(ControllerManager::ControlZone::Navigation) + 1; ++zone)
        (void)manager->ShouldUseAlternateButton(static_cast<ControllerManager::ControlZone>(zone));
    for (int index = -1; index <= static_cast<int>(manager->modelToControllerName.size()); ++index)
        manager->UpdateActiveController(index);
    (void)manager->GetModelFor(player->Keyboard());
    (void)manager->GetControllerToModel();
    glyph->Refresh();
    in.service.SetUserDataStore(nullptr);
    return 0;
}
