#pragma once
// A fresh data directory (MORVEX_DATA_DIR), every static reset and the log
// captured; Restart() drops what the stores hold in memory, as a new run of
// the game would.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Statics.h"
#include "tests/support/Files.h"
#include "tests/support/TestWorld.h"

namespace storage_test {

class StorageTest : public ::testing::Test {
protected:
    engine::test::TestWorld w;

    std::filesystem::path Dir() const { return w.dataDir.Path(); }
    void Restart() { engine::test::ResetAllStatics(); }

    static std::string ReadBytes(const std::filesystem::path& path) { return engine::test::ReadBytes(path); }
    static void WriteBytes(const std::filesystem::path& path, const std::string& bytes) { engine::test::WriteBytes(path, bytes); }
    // Files of the data directory whose name starts with `prefix`.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const { return engine::test::FilesStartingWith(Dir(), prefix); }
};

}  // namespace storage_test
