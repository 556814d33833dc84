// Fuzzes what a stored or restored profile goes through: the save-file
// reader (raw bytes, a stored file, a Base64 backup) and the profile record
// reader. Whatever the bytes, reading must not crash, and what was read must
// write back to something that reads the same.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/storage/Base64.h"
#include "engine/storage/JsonText.h"
#include "engine/storage/SaveFileStore.h"
#include "game/core/ProfileData.h"
#include "game/core/SaveSystem.h"
#include "tests/fuzz/FuzzScratch.h"

namespace {

using fuzz::Check;

void ReadProfile(const engine::SaveFile& file) {
    auto json = file.LoadRecord("Data");
    if (!json) return;
    auto data = morvex::ProfileData::FromJson(*json);
    if (!data) return;
    data->CheckIntegrity();
    data->OnLoadFromFile();
    data->GetRunStats(1);
    (void)data->ToString();
    // Written and read back, the record is the same record.
    nlohmann::json written = data->ToJson();
    auto again = morvex::ProfileData::FromJson(nlohmann::json::parse(written.dump()));
    Check(again != nullptr);
    Check(again->ToJson() == written);
}

void ReadFile(const engine::SaveFile& file) {
    for (auto& key : file.Keys()) {
        (void)file.Load(key, 0);
        (void)file.Load(key, std::vector<int>{});
        (void)file.Load(key, std::string());
    }
    ReadProfile(file);
    // A file read back from its own raw bytes holds the same keys.
    engine::SaveFile copy = engine::SaveFile::FromRawBytes(file.RawBytes());
    Check(copy.Keys() == file.Keys());
    Check(copy.RawBytes() == file.RawBytes());
}

const std::filesystem::path& DataDir() {
    static const std::filesystem::path dir = [] {
        // This process's own folder, emptied for every stored input: nothing piles up between runs.
        const auto& path = fuzz::ScratchDir("profile-loader");
        setenv("MORVEX_DATA_DIR", path.c_str(), 1);
        engine::Log::SetStderr(false);
        return path;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const auto& dir = DataDir();
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The disk is slow (every write is synced): one input in sixteen goes there.
    switch (data[0] % 16) {
        case 0:  // a stored file, opened (and maybe set aside) by the store
        {
            std::filesystem::remove_all(dir);
            std::filesystem::create_directories(dir);
            std::ofstream(dir / "p1.dat", std::ios::binary) << bytes;
            engine::SaveFile file = engine::SaveFileStore::Open("p1");
            ReadFile(file);
            file.Save("fuzz", 1);
            Check(file.Flush().Wait() || !file.IsWritable());
            break;
        }
        case 1:
        case 2:
        case 3:
        case 4:  // the Base64 text of a backup
            ReadFile(morvex::SaveSystem::LoadFileFromRawData(bytes));
            break;
        case 5:
        case 6:
        case 7:
        case 8:
        case 9:  // raw bytes of a file
            ReadFile(engine::SaveFile::FromRawBytes(bytes));
            break;
        default: {  // a profile record by itself
            if (!engine::JsonText::WithinDepth(bytes, engine::SaveFile::MaxDepth - 2)) break;
            auto json = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
            if (json.is_discarded()) break;
            engine::SaveFile file;
            file.SaveRecord("Data", json);
            ReadFile(engine::SaveFile::FromRawBytes(file.RawBytes()));
            break;
        }
    }
    return 0;
}
