#pragma once
// The flight test level on the shipped game, headless: after the start-up a
// small world of type Air (flight/FlightLevel.json: a spawn point at the
// origin and a camera rig bounded like the hub's; the hub stays loaded about
// it, walls included) is loaded and made current, the
// main player is spawned on its point and the state is Play. An input script
// (its frames counted from the level's first frame in Play) then drives it.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/input/InputEvent.h"
#include "engine/content/Content.h"
#include "engine/content/ObjectReader.h"
#include "engine/content/SceneLoading.h"
#include "engine/input/ScriptedInputSource.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/runs/GameWorld.h"
#include "tests/support/game/HeadlessGame.h"

namespace morvex::test {

// Beside the shipped content folder, in the repository.
inline std::filesystem::path FlightFolder() { return engine::Content::Root().parent_path() / "tests/game/player/flight"; }

inline std::string ReadFlightFile(const std::string& name) {
    std::ifstream in(FlightFolder() / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct FlightLevel {
    engine::test::HeadlessGame game;
    GameManager* manager = nullptr;
    GameWorld* air = nullptr;
    Player* main = nullptr;

    explicit FlightLevel(std::unique_ptr<engine::RenderDevice> device = nullptr) : game(std::move(device)) {
        engine::SceneLoading::RegisterBuilder("FlightLevel", [](engine::World& world, engine::Scene& scene) {
            const nlohmann::json doc = nlohmann::json::parse(ReadFlightFile("FlightLevel.json"), nullptr, false);
            if (!doc.is_object() || !doc.contains("objects")) return false;
            engine::ObjectReader reader(world, "FlightLevel.json");
            for (const auto& object : doc["objects"]) reader.Read(object, scene);
            if (!reader.Finish()) return false;
            reader.Activate();
            return true;
        });
        EXPECT_TRUE(game.PressStart());
        game.Step(600);  // the start-up, to the hub in Menu
        // The start-up's news popup closes on Validate.
        game.input->Script()->Push(engine::input::InputEvent::KeyDown(engine::input::KeyCode::Return));
        game.Step(2);
        game.input->Script()->Push(engine::input::InputEvent::KeyUp(engine::input::KeyCode::Return));
        game.Step(2);
        manager = GameManager::Instance();
        air = game.w.world.CreateObject("FlightWorld")->AddComponent<GameWorld>();
        air->type = GameWorld::Type::Air;
        air->_levelName = "FlightLevel";
        air->keepCameraInBounds = true;  // its rig holds the hub's bounds, as a shipped world's does
        manager->LoadLevel(air);
        for (int i = 0; i < 120 && !air->IsLoaded(); ++i) game.Step();
        EXPECT_TRUE(air->IsLoaded());
        manager->SetCurrentWorld(air);
        manager->SetState(GameState::Play);
        game.Step();
        main = PlayerManager::Instance()->mainPlayer.Get();
    }

    Entity* Character() const { return main ? main->entity.Get() : nullptr; }

    // Schedules a script's events from the next frame on.
    int Play(const std::string& scriptName) {
        nlohmann::json doc = nlohmann::json::parse(ReadFlightFile(scriptName), nullptr, false);
        if (!doc.is_object()) return 0;
        const int64_t start = game.input->Script()->PollCount();
        for (auto& frame : doc["frames"]) frame["frame"] = frame["frame"].get<int64_t>() + start;
        return game.input->Script()->LoadScript(doc.dump());
    }
};

}  // namespace morvex::test
