// Fuzzes the localisation table reader: the bytes are
// content/localisation/table.json, then a NUL byte and fonts.json (no NUL:
// the shipped fonts), read from a content folder of this process as the game
// reads them. A table that loads is used the way localisers use it: every
// language, the texts of its rows (right-to-left ones reordered and shaped),
// the fonts. Whatever the bytes, nothing may crash.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "game/ui/LocalizationData.h"
#include "tests/fuzz/FuzzScratch.h"

namespace {
std::string shippedFonts;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderr(false);
    std::ifstream in(engine::Content::Root() / "localisation/fonts.json", std::ios::binary);
    shippedFonts.assign(std::istreambuf_iterator<char>(in), {});
    setenv("MORVEX_DATA_DIR", (fuzz::ScratchDir("localisation") / "data").c_str(), 1);  // the stored language
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace morvex;
    engine::Statics::ResetAll();
    const auto& root = fuzz::ScratchDir("localisation");
    engine::Content::SetRoot(root);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const size_t split = bytes.find('\0');
    fuzz::WriteFile(root / "localisation/table.json", bytes.substr(0, split));
    fuzz::WriteFile(root / "localisation/fonts.json", split == std::string_view::npos ? shippedFonts : bytes.substr(split + 1));

    LocalizationData* table = LocalizationData::Entity();
    if (!table) return 0;
    for (int language = 0; language <= kAvailableLanguageCount + 1; ++language) {
        table->ChangeLanguage(static_cast<AvailableLanguage>(language));
        (void)table->GetLocalizedFont();
        (void)table->GetLocalizedFont2D();
        (void)table->GetFontWithFactor();
        (void)table->IsRightToLeft(table->CurrentLanguage());
        for (const ExcelData& row : table->ExcelDataList) {
            auto key = LocalizedTextKeyFromName(row.DataList.front());
            if (key) (void)table->GetLocalizedText(*key);
        }
        for (int key = 0; key < 16; ++key) (void)table->GetLocalizedText(static_cast<LocalizedTextKey>(key));
    }
    return 0;
}
