#pragma once
// Runs of the game on one data directory: Restart() ends the run (every
// static reset, the world gone) and starts a new one on the same files, as
// closing and opening the app would.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/storage/FileWriter.h"
#include "game/player/PlayerManager.h"
#include "tests/support/Files.h"
#include "tests/support/TestWorld.h"

namespace save_test {

class SaveGameTest : public ::testing::Test {
protected:
    SaveGameTest() { Restart(); }
    ~SaveGameTest() override { w.reset(); }

    void Restart() {
        w.reset();
        w = std::make_unique<engine::test::TestWorld>();
        setenv("MORVEX_DATA_DIR", data.Path().c_str(), 1);
    }

    morvex::PlayerManager* AddRoster() {
        engine::Object* o = w->world.CreateObject("Players");
        return o->AddComponent<morvex::PlayerManager>();
    }

    engine::LogCapture& Log() { return w->log; }
    std::filesystem::path Dir() const { return data.Path(); }
    // The game's saves return before their files are written: what the disk
    // holds is read once the queued writes landed.
    static std::string ReadBytes(const std::filesystem::path& path) {
        engine::FileWriter::WaitAll();
        return engine::test::ReadBytes(path);
    }
    static void WriteBytes(const std::filesystem::path& path, const std::string& bytes) { engine::test::WriteBytes(path, bytes); }
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        engine::FileWriter::WaitAll();
        return engine::test::FilesStartingWith(Dir(), prefix);
    }

    engine::test::TempDir data;
    std::unique_ptr<engine::test::TestWorld> w;
};

}  // namespace save_test
