/*
 * Tests the typed key-value save files from memory to disk and back. Save changes a SaveFile in
 * memory and marks it dirty, Flush queues its bytes, and Open reads them back through
 * SaveFileStore. A file that cannot be accepted is set aside under a new name and opened empty, so
 * that later saves do not destroy it. FillEveryType and ExpectEveryType are a pair: the second
 * knows the values that the first stored. Restart stands for a new run of the game, so what is
 * loaded after it has to come from the file.
 */
#include <gtest/gtest.h>

#include <limits>
#include <regex>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/Base64.h"
#include "engine/storage/SaveFileStore.h"
#include "tests/engine/storage/StorageFixture.h"

using engine::SaveFile;
using engine::SaveFileStore;

namespace storage_test {

class SaveFileTest : public StorageTest {
protected:
    // A file holding one value of every type.
    static void FillEveryType(SaveFile& f) {
        f.Save("int", -12);
        // Too large for 32 bits, so a loss of width on the way would show.
        f.Save("long", int64_t(20261227153000));
        // 0.1 has no exact binary form; the comparison later is exact, so the text form must carry
        // enough digits to give back the same float.
        f.Save("float", 0.1f);
        f.Save("bool", true);
        // The literal is split because a hex escape takes every hex digit that follows: joined,
        // the "a" of "ance" would become part of \xA9.
        f.Save("string", "S\xC3\xA9" "ance / \"quoted\"");
        f.Save("ints", std::vector<int>{3, 1, 2});
        // The empty string in the middle must keep its place and not be dropped.
        f.Save("strings", std::vector<std::string>{"a", "", "c"});
        f.SaveRecord("record", nlohmann::json{{"sessions", 4}, {"runs", nlohmann::json::array({{{"id", 1}}})}});
    }
    static void ExpectEveryType(const SaveFile& f) {
        // The defaults passed to Load here differ from the stored values, so a missing key cannot
        // pass for a match.
        EXPECT_EQ(f.Load("int", 0), -12);
        EXPECT_EQ(f.Load("long", int64_t(0)), int64_t(20261227153000));
        EXPECT_EQ(f.Load("float", 0.0f), 0.1f);
        EXPECT_EQ(f.Load("bool", false), true);
        EXPECT_EQ(f.Load("string", std::string()), "S\xC3\xA9" "ance / \"quoted\"");
        EXPECT_EQ(f.Load("ints", std::vector<int>{}), (std::vector<int>{3, 1, 2}));
        EXPECT_EQ(f.Load("strings", std::vector<std::string>{}), (std::vector<std::string>{"a", "", "c"}));
        auto record = f.LoadRecord("record");
        // A failed ASSERT leaves only this helper, not the calling test, and it compiles only
        // because the helper returns void.
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ((*record)["sessions"], 4);
    }
    std::vector<std::string> Aside(const std::string& file) { return FilesStartingWith(file + ".corrupt-"); }
};

TEST_F(SaveFileTest, EveryTypeSurvivesAFlushAndARestart) {
    {
        // The block ends this object before the restart, so the file opened afterwards owes
        // nothing to it.
        SaveFile f = SaveFileStore::Open("p1");
        FillEveryType(f);
        ASSERT_TRUE(f.Flush().Wait());
    }
    Restart();
    SaveFile f = SaveFileStore::Open("p1");
    ExpectEveryType(f);
    EXPECT_FALSE(f.IsDirty());
}

TEST_F(SaveFileTest, AnEmptyFileIsTheJsonTextOfAnEmptyObject) {
    SaveFile f = SaveFileStore::Open("Profiles");
    EXPECT_EQ(f.RawBytes(), "{}");
    EXPECT_EQ(engine::Base64::Encode(f.RawBytes()), "e30=");
    SaveFile raw = SaveFile::FromRawBytes("{}");
    EXPECT_EQ(raw.Count(), 0u);
    // A key that is not there gives the caller's default.
    EXPECT_EQ(raw.Load("Data", 7), 7);
}

TEST_F(SaveFileTest, AFileBuiltFromRawBytesIsNeverWritten) {
    SaveFile source = SaveFileStore::Open("p1");
    FillEveryType(source);
    SaveFile copy = SaveFile::FromRawBytes(source.RawBytes());
    ExpectEveryType(copy);
    EXPECT_TRUE(copy.IsInMemoryOnly());
    copy.Save("int", 5);
    // A file made from raw bytes has no place on disk, so Flush reports failure even with a change
    // waiting.
    EXPECT_FALSE(copy.Flush().Wait());
    // An empty prefix matches any name. The source was never flushed, so the folder must be
    // completely empty.
    EXPECT_TRUE(FilesStartingWith("").empty()) << "neither file reached the disk";
}

TEST_F(SaveFileTest, RawBytesThatAreNotASaveFileGiveAnEmptyFile) {
    // The last two parse as JSON objects but break the layout of the entries: one value has no
    // type, the other does not fit its type.
    for (const char* bytes : {"", "{", "[]", "{\"a\": 1}", "{\"a\": {\"type\": \"int\", \"value\": \"x\"}}"}) {
        SCOPED_TRACE(bytes);
        SaveFile f = SaveFile::FromRawBytes(bytes);
        EXPECT_EQ(f.Count(), 0u);
    }
}

TEST_F(SaveFileTest, LoadingAnotherTypeGivesTheDefaultAndAWarning) {
    SaveFile f = SaveFileStore::Open("p1");
    FillEveryType(f);
    // No conversion between types takes place: the stored 0.1 is not rounded to 0, the default 3
    // comes back instead.
    EXPECT_EQ(f.Load("float", 3), 3);
    // Even widening an int to 64 bits counts as another type.
    EXPECT_EQ(f.Load("int", int64_t(9)), 9);
    EXPECT_EQ(f.Load("string", false), false);
    EXPECT_FALSE(f.LoadRecord("ints").has_value());
    EXPECT_TRUE(w.log.Contains(engine::LogLevel::Warning, "\"float\" holds a float, not a int"));
}

TEST_F(SaveFileTest, FlushWritesOnlyWhatChanged) {
    SaveFile f = SaveFileStore::Open("p1");
    // With nothing to write, Flush succeeds without creating a file.
    EXPECT_TRUE(f.Flush().Wait());
    EXPECT_FALSE(SaveFileStore::Exists("p1")) << "an untouched new file is not written";
    f.Save("LastProfile", 1);
    ASSERT_TRUE(f.Flush().Wait());
    f.Save("LastProfile", 1);  // same value: no change
    EXPECT_FALSE(f.IsDirty());
    // Removed behind the store's back: if the next flush wrote anything, the file would reappear.
    std::filesystem::remove(SaveFileStore::PathOf("p1"));
    EXPECT_TRUE(f.Flush().Wait());
    EXPECT_FALSE(SaveFileStore::Exists("p1"));
}

TEST_F(SaveFileTest, AWriteThatFailsHalfWayLeavesTheOldFileReadableAndIntact) {
    {
        SaveFile f = SaveFileStore::Open("p1");
        FillEveryType(f);
        ASSERT_TRUE(f.Flush().Wait());
    }
    const std::string before = ReadBytes(SaveFileStore::PathOf("p1"));
    SaveFile f = SaveFileStore::Open("p1");
    // These changes stay unsaved through every failed flush below, and f must still hold them at
    // the end.
    f.Save("int", 99);
    f.Save("strings", std::vector<std::string>(50, "longer content"));
    // The length of the content about to be written, so size - 1 makes the write fail one byte
    // short of the end.
    const size_t size = f.RawBytes().size();
    for (int64_t n : {int64_t(0), int64_t(1), int64_t(size / 2), int64_t(size - 1)}) {
        SCOPED_TRACE(n);
        for (bool crash : {false, true}) {
            engine::AtomicFile::InjectFault({.failAfterBytes = n, .leaveTemporary = crash});
            EXPECT_FALSE(f.Flush().Wait());
            engine::AtomicFile::ClearFault();
            EXPECT_EQ(ReadBytes(SaveFileStore::PathOf("p1")), before);
            // f outlives these restarts and keeps its changes, while the reread file must still
            // show the old values, such as -12 for "int".
            Restart();
            SaveFile reread = SaveFileStore::Open("p1");
            ExpectEveryType(reread);
            EXPECT_TRUE(Aside("p1.dat").empty()) << "the old file is whole, not corrupt";
        }
    }
    EXPECT_TRUE(f.IsDirty());
    ASSERT_TRUE(f.Flush().Wait());
    Restart();
    EXPECT_EQ(SaveFileStore::Open("p1").Load("int", 0), 99);
}

TEST_F(SaveFileTest, AnUnreadableFileIsKeptAsideAndNeverWrittenOver) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // A well-formed file; cut in half it becomes the truncated case.
    const std::string good = R"({"Data":{"type":"record","value":{"sessions":3}},"LastProfile":{"type":"int","value":1}})";
    // Several rows parse as JSON and fail only on the layout of an entry. 2147483648 is one more
    // than the largest 32-bit int, and the nested row has balanced brackets, so its depth of over
    // 100 is the only thing wrong with it.
    const Case kCases[] = {
        {"not JSON", "\x01\x02garbage"},
        {"truncated", good.substr(0, good.size() / 2)},
        {"empty", ""},
        {"not an object", "[1,2,3]"},
        {"an untyped value", R"({"LastProfile":1})"},
        {"an unknown type", R"({"LastProfile":{"type":"decimal","value":1}})"},
        {"a value of the wrong type", R"({"LastProfile":{"type":"int","value":"one"}})"},
        {"an int out of range", R"({"LastProfile":{"type":"int","value":2147483648}})"},
        {"a list of mixed values", R"({"Profiles":{"type":"int[]","value":[1,"2"]}})"},
        {"a record that is not an object", R"({"Data":{"type":"record","value":[]}})"},
        {"an extra member", R"({"LastProfile":{"type":"int","value":1,"x":0}})"},
        {"nested too deep", "{\"Data\":{\"type\":\"record\",\"value\":{\"a\":" + std::string(100, '[') +
                                std::string(100, ']') + "}}}"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Clears the copy left by the case before, so that exactly one is expected below.
        for (auto& f : Aside("p1.dat")) std::filesystem::remove(Dir() / f);
        WriteBytes(SaveFileStore::PathOf("p1"), c.bytes);
        Restart();
        w.log.Clear();
        SaveFile f = SaveFileStore::Open("p1");
        EXPECT_EQ(f.Count(), 0u);
        EXPECT_TRUE(w.log.Contains(engine::LogLevel::Error, "p1.dat cannot be read"));
        auto aside = Aside("p1.dat");
        ASSERT_EQ(aside.size(), 1u);
        // No number may follow the fourteen digits: with the earlier copy gone, the plain name is
        // free.
        EXPECT_TRUE(std::regex_match(aside[0], std::regex(R"(p1\.dat\.corrupt-\d{14})"))) << aside[0];
        EXPECT_EQ(ReadBytes(Dir() / aside[0]), c.bytes);
        // Saving under the original name must work again and must leave the copy set aside as it
        // was.
        f.Save("LastProfile", 2);
        ASSERT_TRUE(f.Flush().Wait());
        EXPECT_EQ(ReadBytes(Dir() / aside[0]), c.bytes);
        Restart();
        EXPECT_EQ(SaveFileStore::Open("p1").Load("LastProfile", 0), 2);
    }
}

TEST_F(SaveFileTest, NamesThatCouldLeaveTheDataDirectoryAreRefused) {
    for (const char* name : {"../escape", "a/b", "..", ".hidden", "", "a b", "c:\\x", "nul\n"}) {
        SCOPED_TRACE(name);
        w.log.Clear();
        // A refused name still gives a usable object: values can be saved in it, but it stays in
        // memory and its Flush fails.
        SaveFile f = SaveFileStore::Open(name);
        EXPECT_TRUE(f.IsInMemoryOnly());
        f.Save("k", 1);
        EXPECT_FALSE(f.Flush().Wait());
        EXPECT_TRUE(w.log.Contains(engine::LogLevel::Error, "is not a save file name"));
        EXPECT_FALSE(SaveFileStore::Delete(name));
    }
    // Where "../escape" would have ended up if the name had been joined to the data folder as it
    // stands.
    EXPECT_FALSE(std::filesystem::exists(Dir().parent_path() / "escape.dat"));
    EXPECT_TRUE(FilesStartingWith("").empty());
    // The rule is not limited to letters and digits: a percent sign and a dash are accepted.
    EXPECT_TRUE(SaveFileStore::IsValidName("Save%3A123456-p1"));
}

TEST_F(SaveFileTest, KeepAsideCopiesTheContentAndEmptiesTheFile) {
    SaveFile f = SaveFileStore::Open("p1");
    FillEveryType(f);
    ASSERT_TRUE(f.Flush().Wait());
    auto aside = f.KeepAside("old");
    ASSERT_FALSE(aside.empty());
    EXPECT_TRUE(std::regex_match(aside.filename().string(), std::regex(R"(p1\.dat\.old-\d{14})")));
    EXPECT_EQ(f.Count(), 0u);
    // Emptying the file counts as a change, so this flush replaces the old content with "{}" while
    // the copy keeps every value.
    ASSERT_TRUE(f.Flush().Wait());
    EXPECT_EQ(ReadBytes(SaveFileStore::PathOf("p1")), "{}");
    ExpectEveryType(SaveFile::FromRawBytes(ReadBytes(aside)));
}

TEST_F(SaveFileTest, DeleteAllRemovesSaveFilesButKeepsCorruptCopies) {
    for (const char* name : {"Profiles", "p1", "p2"}) {
        SaveFile f = SaveFileStore::Open(name);
        f.Save("k", 1);
        ASSERT_TRUE(f.Flush().Wait());
    }
    // Opening p3 moves the junk aside, so p3.dat itself is gone before DeleteAll runs and the
    // count is 3: Profiles, p1 and p2.
    WriteBytes(Dir() / "p3.dat", "junk");
    (void)SaveFileStore::Open("p3");
    WriteBytes(Dir() / "notes.txt", "not a save file");
    EXPECT_EQ(SaveFileStore::DeleteAll(), 3);
    EXPECT_FALSE(SaveFileStore::Exists("p1"));
    EXPECT_EQ(Aside("p3.dat").size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(Dir() / "notes.txt"));
}

TEST_F(SaveFileTest, AFileOverTheSizeLimitIsKeptAsideUnreadAndOpenedEmpty) {
    const std::string good = R"({"LastProfile":{"type":"int","value":1}})";
    // Trailing spaces leave the JSON valid, so the size is the only reason to refuse it.
    WriteBytes(SaveFileStore::PathOf("p1"), good + std::string(SaveFile::MaxFileBytes, ' '));
    SaveFile f = SaveFileStore::Open("p1");
    EXPECT_EQ(f.Count(), 0u);
    EXPECT_TRUE(w.log.Contains(engine::LogLevel::Error, "p1.dat is larger than"));
    // Oversized files get their own suffix, which tells them apart from corrupt ones.
    auto aside = FilesStartingWith("p1.dat.too-large-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(std::filesystem::file_size(Dir() / aside[0]), good.size() + SaveFile::MaxFileBytes);
    f.Save("LastProfile", 2);
    ASSERT_TRUE(f.Flush().Wait());
    Restart();
    EXPECT_EQ(SaveFileStore::Open("p1").Load("LastProfile", 0), 2);

    // Nor is a file written that the next start would refuse.
    SaveFile big = SaveFileStore::Open("p1");
    // The value alone fills the limit; the key, type and quotes around it push the file over.
    big.Save("padding", std::string(SaveFile::MaxFileBytes, 'x'));
    EXPECT_FALSE(big.Flush().Wait());
    // The refused flush left the earlier file in place, still with the 2 saved above.
    EXPECT_EQ(SaveFileStore::Open("p1").Load("LastProfile", 0), 2);
}

}  // namespace storage_test
