#pragma once
// A world on the manual clock with its own content folder and the loaders of
// every kind of authored asset (textures, sprites, materials, clips,
// controllers), plus writers for the small files the tests name.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioTypes.h"
#include "engine/content/Content.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTypes.h"
#include "tests/support/TestWorld.h"
#include "tools/gen_sounds/SoundWriter.h"

namespace engine::test {

class AssetsFixture {
public:
    AssetsFixture() {
        RegisterRenderTypes();
        RegisterAudioTypes();
        RegisterAnimationTypes();
        Content::SetRoot(content.Path());
    }

    std::filesystem::path Prepare(const std::string& relative) {
        auto path = content.Path() / relative;
        std::filesystem::create_directories(path.parent_path());
        return path;
    }
    void Write(const std::string& relative, const std::string& text) { std::ofstream(Prepare(relative)) << text; }
    void WritePng(const std::string& relative, int width, int height, Color fill = Color::White()) {
        Image(width, height, fill).SavePng(Prepare(relative).string());
    }
    void WriteWav(const std::string& relative) {
        soundgen::WriteFile(Prepare(relative).string(), soundgen::EncodeWav(std::vector<float>(480, 0.25f), 48000, 1));
    }
    // A sprite file of the whole image (and a 32 x 32 image for it).
    void WriteSprite(const std::string& path, const std::string& image, const std::string& extra = "") {
        if (!std::filesystem::exists(content.Path() / image)) WritePng(image, 32, 32);
        Write(path + ".json", R"({"image": ")" + image + "\"" + extra + "}");
    }

    // True when one log line holds every fragment.
    bool LineWith(std::initializer_list<std::string_view> fragments) const {
        for (const LogLine& line : w.log.Lines()) {
            bool all = true;
            for (std::string_view f : fragments) all = all && line.text.find(f) != std::string::npos;
            if (all) return true;
        }
        return false;
    }

    // Every line logged so far, for failure messages.
    std::string Logged() const {
        std::string out;
        for (const LogLine& line : w.log.Lines()) out += "\n  " + line.text;
        return out;
    }

    TestWorld w;
    TempDir content;
};

}  // namespace engine::test
