// Fuzzes the settings file reader: the bytes are the data directory's
// settings.json, read on first use as at start-up (a file that is not
// settings is set aside). Whatever the bytes, nothing may crash, and after
// changes and a save the file reads back with them.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/storage/SettingsStore.h"
#include "tests/fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderr(false);
    setenv("MORVEX_DATA_DIR", fuzz::ScratchDir("settings-file").c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::SettingsStore;
    const auto& dir = fuzz::ScratchDir("settings-file");
    for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(entry.path());  // files set aside
    fuzz::WriteFile(dir / SettingsStore::FileName, std::string_view(reinterpret_cast<const char*>(data), size));
    engine::Statics::ResetAll();

    // Keys the game reads, and one the bytes may well hold.
    for (std::string_view key : {"UNI_LOCALIZATION_CURRENT_LANGUAGE_SAVE_KEY", "a", ""}) {
        (void)SettingsStore::GetInt(key, 7);
        (void)SettingsStore::GetFloat(key, 0.5f);
        (void)SettingsStore::GetString(key, "x");
        (void)SettingsStore::HasKey(key);
    }
    SettingsStore::SetInt("fuzz", 12);
    SettingsStore::SetString("fuzz text", std::string_view(reinterpret_cast<const char*>(data), size));
    if (!SettingsStore::Save().Wait()) return 0;  // the file could not be read nor set aside: kept, never written over
    engine::Statics::ResetAll();
    fuzz::Check(SettingsStore::GetInt("fuzz") == 12);
    fuzz::Check(SettingsStore::HasKey("fuzz text"));  // its bytes may not be UTF-8, which the file cannot hold as they are
    return 0;
}
