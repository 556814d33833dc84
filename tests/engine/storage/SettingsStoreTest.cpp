/*
 * Checks that typed settings reach disk only through Save, and that a damaged, oversized or
 * half-written file costs neither the previous data nor the ability to save again. The tests write
 * through the static SettingsStore, wait on Save for its result, and call Restart to drop what is
 * held in memory. A value read after Restart must therefore have come from the file. The later
 * tests put their own bytes, link or write fault in place first, then look at the files left in
 * the data directory as well as at the values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/SettingsStore.h"
#include "tests/engine/storage/StorageFixture.h"

using engine::SettingsStore;

namespace storage_test {

class SettingsStoreTest : public StorageTest {
protected:
    std::filesystem::path File() const { return Dir() / SettingsStore::FileName; }
};

TEST_F(SettingsStoreTest, TypedValuesSurviveARestartOnlyAfterSave) {
    SettingsStore::SetInt("lastRun", 7);
    SettingsStore::SetFloat("volume", 0.25f);
    SettingsStore::SetString("lastUserId", "Save:123456");
    // The lowest int is written as a subtraction because 2147483648 does not fit an int, so a
    // plain -2147483648 would have a wider type.
    SettingsStore::SetInt("negative", -2147483647 - 1);
    Restart();
    EXPECT_FALSE(SettingsStore::HasKey("lastRun")) << "nothing is stored before Save";

    // Restart dropped the unsaved values, so they are all set again before the save that should
    // keep them.
    SettingsStore::SetInt("lastRun", 7);
    SettingsStore::SetFloat("volume", 0.25f);
    // 2.0 has no fraction. If the file held it as a bare 2 it would come back as an int, and
    // GetFloat gives the default for a key that holds an int.
    SettingsStore::SetFloat("whole", 2.0f);
    SettingsStore::SetString("lastUserId", "Save:123456");
    SettingsStore::SetInt("negative", -2147483647 - 1);
    ASSERT_TRUE(SettingsStore::Save().Wait());
    Restart();
    EXPECT_EQ(SettingsStore::GetInt("lastRun"), 7);
    EXPECT_EQ(SettingsStore::GetFloat("volume"), 0.25f);
    EXPECT_EQ(SettingsStore::GetFloat("whole"), 2.0f) << "a whole float stays a float";
    EXPECT_EQ(SettingsStore::GetString("lastUserId"), "Save:123456");
    EXPECT_EQ(SettingsStore::GetInt("negative"), std::numeric_limits<int>::min());
}

TEST_F(SettingsStoreTest, ReadingAnotherTypeOrAMissingKeyGivesTheDefault) {
    SettingsStore::SetFloat("f", 1.5f);
    // Text that looks like a number is still text: GetInt gives the default instead of parsing it.
    // Nor is an int widened for GetFloat, as the key i shows.
    SettingsStore::SetString("s", "12");
    SettingsStore::SetInt("i", 3);
    EXPECT_EQ(SettingsStore::GetInt("f", -1), -1);
    EXPECT_EQ(SettingsStore::GetInt("s", -1), -1);
    EXPECT_EQ(SettingsStore::GetFloat("i", -1), -1);
    EXPECT_EQ(SettingsStore::GetString("i", "d"), "d");
    EXPECT_EQ(SettingsStore::GetInt("absent", 42), 42);
    SettingsStore::SetInt("f", 9);  // setting another type replaces the value
    EXPECT_EQ(SettingsStore::GetInt("f"), 9);
    EXPECT_EQ(SettingsStore::GetFloat("f", -1), -1);
}

TEST_F(SettingsStoreTest, DeleteKeyAndDeleteAllReachTheFile) {
    SettingsStore::SetInt("a", 1);
    SettingsStore::SetInt("b", 2);
    ASSERT_TRUE(SettingsStore::Save().Wait());
    // The first save put both keys in the file, so the second has to take a out of it while b
    // stays.
    SettingsStore::DeleteKey("a");
    ASSERT_TRUE(SettingsStore::Save().Wait());
    Restart();
    EXPECT_FALSE(SettingsStore::HasKey("a"));
    EXPECT_TRUE(SettingsStore::HasKey("b"));
    SettingsStore::DeleteAll();
    ASSERT_TRUE(SettingsStore::Save().Wait());
    Restart();
    EXPECT_FALSE(SettingsStore::HasKey("b"));
    // An emptied store is still saved, as an empty JSON object; the file is not removed.
    EXPECT_EQ(ReadBytes(File()), "{}");
}

TEST_F(SettingsStoreTest, AFloatThatIsNotFiniteIsRefused) {
    SettingsStore::SetFloat("gain", 0.5f);
    // JSON has no number for NaN or infinity. The refused value leaves the earlier 0.5 in place,
    // both in memory and in the file saved below.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        SettingsStore::SetFloat("gain", bad);
        EXPECT_EQ(SettingsStore::GetFloat("gain"), 0.5f);
    }
    EXPECT_TRUE(w.log.Contains(engine::LogLevel::Warning, "not finite"));
    ASSERT_TRUE(SettingsStore::Save().Wait());
    Restart();
    EXPECT_EQ(SettingsStore::GetFloat("gain"), 0.5f);
}

TEST_F(SettingsStoreTest, AFailedSaveKeepsThePreviousFileAndRetriesLater) {
    SettingsStore::SetInt("sessions", 1);
    ASSERT_TRUE(SettingsStore::Save().Wait());
    const std::string before = ReadBytes(File());
    SettingsStore::SetInt("sessions", 2);
    // The padding makes the new text far longer than 10 bytes, so the fault below strikes partway
    // through the write.
    SettingsStore::SetString("padding", std::string(200, 'x'));
    engine::AtomicFile::InjectFault({.failAfterBytes = 10});
    EXPECT_FALSE(SettingsStore::Save().Wait());
    engine::AtomicFile::ClearFault();
    EXPECT_EQ(ReadBytes(File()), before);
    // Nothing is set between the two saves, so reading 2 after the restart shows that the failed
    // save did not drop the change.
    ASSERT_TRUE(SettingsStore::Save().Wait()) << "the change is still pending";
    Restart();
    EXPECT_EQ(SettingsStore::GetInt("sessions"), 2);
}

TEST_F(SettingsStoreTest, ALinkPlantedAsTheTemporaryFileIsNotFollowed) {
    const auto victim = Dir() / "victim.txt";
    WriteBytes(victim, "not yours");
    // The link has the name of the temporary file a save writes. Opening it as it stands would
    // overwrite victim.txt, and renaming it into place would leave the settings file itself a
    // link; the checks below cover both.
    std::filesystem::create_symlink(victim, Dir() / "settings.json.tmp");
    SettingsStore::SetInt("sessions", 3);
    ASSERT_TRUE(SettingsStore::Save().Wait());
    EXPECT_EQ(ReadBytes(victim), "not yours");
    EXPECT_FALSE(std::filesystem::is_symlink(File()));
    Restart();
    EXPECT_EQ(SettingsStore::GetInt("sessions"), 3);
}

TEST_F(SettingsStoreTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        const char* text;
    };
    // The first two texts do not parse as JSON. The others do, but are not an object of ints,
    // floats and strings: 4294967296 is 2^32, past the int maximum of 2147483647.
    constexpr Case kCases[] = {{"not JSON", "hello"},
                               {"truncated", "{\"a\": 1, \"b\": "},
                               {"not an object", "[1, 2]"},
                               {"a value of another kind", "{\"a\": [1]}"},
                               {"an int out of range", "{\"a\": 4294967296}"},
                               {"null", "{\"a\": null}"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A copy left by the previous case would break the check that exactly one file was set
        // aside.
        for (auto& f : FilesStartingWith("settings.json.corrupt-")) std::filesystem::remove(Dir() / f);
        WriteBytes(File(), c.text);
        Restart();
        // Clearing after Restart does not lose the error, because the file is read at the first
        // use of the store, here HasKey.
        w.log.Clear();
        EXPECT_FALSE(SettingsStore::HasKey("a"));
        EXPECT_TRUE(w.log.Contains(engine::LogLevel::Error, "kept aside as settings.json.corrupt-"));
        auto aside = FilesStartingWith("settings.json.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(Dir() / aside[0]), c.text);
        SettingsStore::SetInt("a", 5);
        ASSERT_TRUE(SettingsStore::Save().Wait());
        EXPECT_EQ(ReadBytes(Dir() / aside[0]), c.text) << "the corrupt copy is never written over";
        Restart();
        EXPECT_EQ(SettingsStore::GetInt("a"), 5);
    }
}

}  // namespace storage_test

namespace storage_test {

TEST_F(SettingsStoreTest, AFileOverTheSizeLimitIsKeptAsideUnreadAndPlayGoesOn) {
    // Valid JSON padded with spaces: only its size is wrong.
    auto padded = [](size_t size) {
        std::string text = "{\"a\": 1}";
        // The text is 8 bytes long, so size must be at least 8, or the unsigned subtraction wraps
        // round to a huge count.
        return text + std::string(size - text.size(), ' ');
    };
    struct Case {
        const char* name;
        size_t size;
        bool read;
    };
    // The limit is inclusive: a file of exactly MaxFileBytes is read, and one more byte gets it
    // set aside.
    constexpr Case kCases[] = {{"at the limit", SettingsStore::MaxFileBytes, true},
                               {"one byte past it", SettingsStore::MaxFileBytes + 1, false},
                               {"far past it", 3 * SettingsStore::MaxFileBytes, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        for (auto& f : FilesStartingWith("settings.json.too-large-")) std::filesystem::remove(Dir() / f);
        WriteBytes(File(), padded(c.size));
        Restart();
        w.log.Clear();
        // 0 is what GetInt gives for a missing key when no default is passed, so it means the
        // file's 1 was not taken.
        EXPECT_EQ(SettingsStore::GetInt("a"), c.read ? 1 : 0);
        auto aside = FilesStartingWith("settings.json.too-large-");
        ASSERT_EQ(aside.size(), c.read ? 0u : 1u);
        if (c.read) continue;
        EXPECT_TRUE(w.log.Contains(engine::LogLevel::Error, "is larger than"));
        // The copy has the full original size, so the file was set aside whole, not cut to the
        // limit.
        EXPECT_EQ(std::filesystem::file_size(Dir() / aside[0]), c.size);
        SettingsStore::SetInt("a", 5);
        ASSERT_TRUE(SettingsStore::Save().Wait());
        Restart();
        EXPECT_EQ(SettingsStore::GetInt("a"), 5);
    }
}

TEST_F(SettingsStoreTest, SettingsThatWouldPassTheSizeLimitAreNotSaved) {
    SettingsStore::SetInt("a", 1);
    ASSERT_TRUE(SettingsStore::Save().Wait());
    const std::string before = ReadBytes(File());
    // The value alone is as long as the limit, so its key, quotes and braces push the text past
    // it.
    SettingsStore::SetString("huge", std::string(SettingsStore::MaxFileBytes, 'x'));
    EXPECT_FALSE(SettingsStore::Save().Wait());
    EXPECT_TRUE(w.log.Contains(engine::LogLevel::Error, "a start-up reads; not saved"));
    EXPECT_EQ(ReadBytes(File()), before);
    // Removing the large value is enough to make the store savable again; the refused save leaves
    // no lasting failure.
    SettingsStore::DeleteKey("huge");
    EXPECT_TRUE(SettingsStore::Save().Wait());
}

}  // namespace storage_test
