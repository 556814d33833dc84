#pragma once
// A controller world (virtual SDL pads, the shipped controller models) with
// the shipped localisation table and the save-slot popup's controller prompt,
// copied out of content/templates/ui/popups/SaveSelection.json.

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/render/TextMesh.h"
#include "game/ui/LocalizationData.h"
#include "game/ui/Text2DInputLocalizer.h"
#include "tests/game/input/ControllerWorld.h"

namespace morvex::test {

struct PromptWorld : ControllerWorld {
    LocalizationData* table = nullptr;

    void SetUp() override {
        ControllerWorld::SetUp();
        LocalizationData::systemLanguageName = [] { return std::string("English"); };
        table = LocalizationData::Entity();
        ASSERT_NE(table, nullptr);
    }

    // The shipped prompt, woken in the test scene.
    Text2DInputLocalizer* ShippedPrompt() {
        engine::Object* popup = engine::Resources::LoadTemplate("ui/popups/SaveSelection");
        EXPECT_NE(popup, nullptr);
        engine::Object* prompt = popup ? popup->Find("Prompt") : nullptr;
        EXPECT_NE(prompt, nullptr);
        if (!prompt) return nullptr;
        return engine::Instantiate(*prompt)->GetComponent<Text2DInputLocalizer>();
    }


    // What a mesh shows, read left to right on screen: every glyph, and the
    // glyphs in another colour than white.
    struct Shown {
        std::u32string all, emphasised;
        bool contiguous = true;  // the emphasised glyphs stand side by side
        bool plainBothSides = false;
    };
    static Shown Read(const engine::TextMesh& mesh) {
        std::vector<engine::TextMesh::GlyphQuad> quads = mesh.Quads();
        std::sort(quads.begin(), quads.end(), [](auto& a, auto& b) { return a.rect.x < b.rect.x; });
        Shown s;
        int first = -1, last = -1;
        for (int i = 0; i < static_cast<int>(quads.size()); ++i) {
            s.all.push_back(quads[i].character);
            if (quads[i].color == engine::Color::White()) continue;
            if (last >= 0 && last != i - 1) s.contiguous = false;
            if (first < 0) first = i;
            last = i;
            s.emphasised.push_back(quads[i].character);
        }
        s.plainBothSides = first > 0 && last >= 0 && last < static_cast<int>(quads.size()) - 1;
        return s;
    }
};

}  // namespace morvex::test
