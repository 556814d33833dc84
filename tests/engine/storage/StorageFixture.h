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
#include "tests/support/TestWorld.h"

namespace storage_test {

class StorageTest : public ::testing::Test {
protected:
    engine::test::TestWorld w;

    std::filesystem::path Dir() const { return w.dataDir.Path(); }
    void Restart() { engine::test::ResetAllStatics(); }

    static std::string ReadBytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    // Files of the data directory whose name starts with `prefix`.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(Dir())) {
            std::string n = e.path().filename().string();
            if (n.rfind(prefix, 0) == 0) names.push_back(n);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

}  // namespace storage_test
