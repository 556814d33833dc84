// The generated sprites the game ships (tools/gen_sprites): every sprite file
// under content/render/sprites names a PNG that loads, and every PNG there
// has its sprite file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/render/Image.h"
#include "tests/support/TestWorld.h"

namespace engine::test {
namespace {

const std::filesystem::path kContent = MORVEX_SOURCE_DIR "/content";
const std::filesystem::path kSprites = kContent / "render/sprites";

// Content paths ("render/sprites/Creeper/Idle1.png") of the files under the sprites folder ending in `ext`.
std::set<std::string> Files(const std::string& ext) {
    std::set<std::string> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kSprites))
        if (entry.is_regular_file() && entry.path().extension() == ext)
            out.insert(std::filesystem::relative(entry.path(), kContent).generic_string());
    return out;
}

TEST(SpriteFiles, EverySpriteFileNamesAnImageThatLoads) {
    TestWorld w;
    const std::set<std::string> sprites = Files(".json"), images = Files(".png");
    ASSERT_FALSE(sprites.empty());
    std::set<std::string> named;
    std::map<std::string, std::pair<int, int>> sizeOfFolder;
    for (const std::string& path : sprites) {
        SCOPED_TRACE(path);
        std::ifstream in(kContent / path);
        const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(j.is_object());
        for (const auto& [key, value] : j.items())
            EXPECT_TRUE(key == "image" || key == "pivot" || key == "pixelsPerUnit" || key == "rect") << "unknown key " << key;
        ASSERT_TRUE(j.contains("image") && j["image"].is_string());
        const std::string image = j["image"];
        named.insert(image);
        EXPECT_EQ(std::filesystem::path(image).parent_path(), std::filesystem::path(path).parent_path()) << "beside its sprite file";
        const Image pixels = Image::LoadPng((kContent / image).string());
        ASSERT_FALSE(pixels.Empty()) << image;

        ASSERT_TRUE(j.contains("pivot") && j["pivot"].is_array() && j["pivot"].size() == 2);
        for (const auto& v : j["pivot"]) {
            ASSERT_TRUE(v.is_number());
            EXPECT_GE(v.get<float>(), 0);
            EXPECT_LE(v.get<float>(), 1);
        }
        ASSERT_TRUE(j.contains("pixelsPerUnit") && j["pixelsPerUnit"].is_number());
        EXPECT_GT(j["pixelsPerUnit"].get<float>(), 0);
        if (j.contains("rect")) {
            ASSERT_TRUE(j["rect"].is_array() && j["rect"].size() == 4);
            const int x = j["rect"][0], y = j["rect"][1], rw = j["rect"][2], rh = j["rect"][3];
            EXPECT_TRUE(x >= 0 && y >= 0 && rw > 0 && rh > 0 && x + rw <= pixels.Width() && y + rh <= pixels.Height());
        }

        // A figure with room around it, not a filled box: clear corners, something solid.
        const int wd = pixels.Width(), ht = pixels.Height();
        for (auto [cx, cy] : {std::pair{0, 0}, {wd - 1, 0}, {0, ht - 1}, {wd - 1, ht - 1}})
            EXPECT_EQ(pixels.GetPixel(cx, cy).a, 0) << "corner " << cx << "," << cy;
        bool solid = false;
        for (int y = 0; y < ht && !solid; ++y)
            for (int x = 0; x < wd && !solid; ++x) solid = pixels.GetPixel(x, y).a > 0.5f;
        EXPECT_TRUE(solid);

        // One canvas per template, so the frames of its animations line up on the pivot.
        const std::string folder = std::filesystem::path(path).parent_path().generic_string();
        const auto it = sizeOfFolder.try_emplace(folder, wd, ht).first;
        EXPECT_EQ(it->second, std::make_pair(wd, ht)) << "another size than the rest of " << folder;
    }
    for (const std::string& image : images) EXPECT_TRUE(named.count(image)) << image << " has no sprite file";
    EXPECT_FALSE(w.log.Contains(LogLevel::Warning, ""));
}

}  // namespace
}  // namespace engine::test
