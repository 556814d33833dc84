/*
 * Writes files through AtomicFile in the fixture's folder and checks that a failed write leaves
 * the old bytes in place. InjectFault sets static state that stays in force for later writes until
 * ClearFault is called or its write limit is used up, so a loop clears it before the write that
 * has to succeed. The evidence is the file's bytes, the log and the temporary files left in the
 * folder. The remaining tests cover links, files moved aside and a folder standing where a file is
 * expected.
 */
#include <gtest/gtest.h>

#include <regex>

#include "engine/storage/AtomicFile.h"
#include "tests/engine/storage/StorageFixture.h"

using engine::AtomicFile;
using engine::ReadStatus;

namespace storage_test {

class AtomicFileTest : public StorageTest {
protected:
    // Temporary files left beside `path`.
    std::vector<std::string> Temporaries(const std::filesystem::path& path) const {
        // FilesStartingWith matches bare names in the test folder, so the prefix is cut down to
        // its file name.
        return FilesStartingWith(AtomicFile::TemporaryPrefix(path).filename().string());
    }
};

TEST_F(AtomicFileTest, WritesReadsAndReplacesWholeFiles) {
    auto path = Dir() / "a.txt";
    std::string bytes;
    EXPECT_EQ(AtomicFile::Read(path, bytes), ReadStatus::Missing);
    ASSERT_TRUE(AtomicFile::Write(path, "first"));
    ASSERT_TRUE(AtomicFile::Write(path, "second, longer"));
    EXPECT_EQ(AtomicFile::Read(path, bytes), ReadStatus::Ok);
    EXPECT_EQ(bytes, "second, longer");
    EXPECT_TRUE(Temporaries(path).empty());
}

TEST_F(AtomicFileTest, AWriteThatFailsPartWayKeepsThePreviousFile) {
    const std::string old = "the previous content";
    const std::string next = "a new content that is a good deal longer than the old one";
    struct Case {
        const char* name;
        int64_t failAfter;
        // Leaves the temporary file behind, as a process that died during the write would.
        bool crash;
    };
    // The new content has 57 bytes, so the half-way rows fail after 28 and the last plain row
    // after 56.
    const Case kCases[] = {{"before the first byte", 0, false},
                           {"after one byte", 1, false},
                           {"half-way", int64_t(next.size() / 2), false},
                           {"one byte short", int64_t(next.size() - 1), false},
                           {"crash half-way", int64_t(next.size() / 2), true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The "c" keeps the two half-way cases apart: both fail after 28 bytes and would otherwise
        // share the file f-28.
        auto path = Dir() / (std::string("f-") + std::to_string(c.failAfter) + (c.crash ? "c" : ""));
        ASSERT_TRUE(AtomicFile::Write(path, old));
        AtomicFile::InjectFault({.failAfterBytes = c.failAfter, .leaveTemporary = c.crash});
        // Cleared so that the message found below can only come from this write.
        w.log.Clear();
        EXPECT_FALSE(AtomicFile::Write(path, next));
        AtomicFile::ClearFault();
        EXPECT_TRUE(w.log.Contains(engine::LogLevel::Error, "the previous file is kept"));
        EXPECT_EQ(ReadBytes(path), old);
        auto tmp = Temporaries(path);
        ASSERT_EQ(tmp.size(), c.crash ? 1u : 0u);
        // The leftover holds exactly the bytes written before the fault.
        if (c.crash) EXPECT_EQ(ReadBytes(Dir() / tmp[0]).size(), size_t(c.failAfter));
        // The next write goes through and clears whatever a crash left behind.
        ASSERT_TRUE(AtomicFile::Write(path, next));
        EXPECT_EQ(ReadBytes(path), next);
        EXPECT_TRUE(Temporaries(path).empty());
    }
}

TEST_F(AtomicFileTest, AFaultAtAnyStepKeepsThePreviousFileByteForByte) {
    using Step = AtomicFile::Step;
    const std::string old = "{\"the previous\": \"content\"}";
    const std::string next = "{\"a new\": \"content, longer than the previous one\"}";
    struct Case {
        Step step;
        const char* fragment;  // of the logged reason
    };
    // The Write row gives no byte count, so it fails before the first byte and logs "after 0
    // bytes". Even a fault at SyncFolder, the last row, must leave the old content under the
    // file's name.
    constexpr Case kCases[] = {{Step::Create, "creating the temporary file"}, {Step::Write, "after 0 bytes"},
                               {Step::Sync, "fsync"},                         {Step::Close, "closing"},
                               {Step::Rename, "renaming"},                    {Step::SyncFolder, "syncing the folder"}};
    for (const Case& c : kCases) {
        for (bool existed : {true, false}) {
            SCOPED_TRACE(std::string(AtomicFile::StepName(c.step)) + (existed ? ", over a file" : ", first write"));
            auto path = Dir() / "settings.json";
            // The path is shared by every round and the round before ended with a good write, so
            // the file has to go before the "first write" case.
            std::filesystem::remove(path);
            if (existed) ASSERT_TRUE(AtomicFile::Write(path, old));
            // The count runs on from round to round, so only its growth is compared.
            const int failures = AtomicFile::InjectedFailures();
            AtomicFile::InjectFault({.at = c.step});
            w.log.Clear();
            EXPECT_FALSE(AtomicFile::Write(path, next));
            AtomicFile::ClearFault();
            EXPECT_EQ(AtomicFile::InjectedFailures(), failures + 1);
            EXPECT_TRUE(w.log.Contains(engine::LogLevel::Error, c.fragment));
            EXPECT_TRUE(w.log.Contains(engine::LogLevel::Error, "the previous file is kept"));
            // With no earlier file, keeping the previous state means that no file appears at all.
            if (existed)
                EXPECT_EQ(ReadBytes(path), old);
            else
                EXPECT_FALSE(std::filesystem::exists(path));
            EXPECT_TRUE(Temporaries(path).empty());
            ASSERT_TRUE(AtomicFile::Write(path, next));
            EXPECT_EQ(ReadBytes(path), next);
        }
    }
}

TEST_F(AtomicFileTest, APlantedLinkIsNeitherFollowedNorReplaced) {
    const auto victim = Dir() / "victim.txt";
    const auto path = Dir() / "settings.json";
    WriteBytes(victim, "not yours");
    // Links in place of the temporary file, at the name the writer once used and at one of its pattern.
    std::filesystem::create_symlink(victim, Dir() / "settings.json.tmp");
    // This one matches the writer's own temporary names. Only the plain .tmp link is checked for
    // survival below.
    std::filesystem::create_symlink(victim, Dir() / "settings.json.tmp-aaaaaaaa");
    ASSERT_TRUE(AtomicFile::Write(path, "{}"));
    EXPECT_EQ(ReadBytes(victim), "not yours");
    // symlink_status looks at the entry itself. A status that follows links would also report a
    // regular file if path had become a link to the victim.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
    EXPECT_EQ(ReadBytes(path), "{}");
    // Exactly read and write for the owner: any group, other or execute bit makes the comparison
    // fail.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(Dir() / "settings.json.tmp")))
        << "not a name of ours: left alone";

    // A link in place of the file itself is kept as it is.
    std::filesystem::remove(path);
    // create_symlink fails on a name that exists, which is why the regular file is removed first.
    std::filesystem::create_symlink(victim, path);
    w.log.Clear();
    EXPECT_FALSE(AtomicFile::Write(path, "{\"a\":1}"));
    EXPECT_TRUE(w.log.Contains(engine::LogLevel::Error, "is a symbolic link; it is not replaced"));
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_EQ(ReadBytes(victim), "not yours");
}

TEST_F(AtomicFileTest, FaultCanBeLimitedToSomeWrites) {
    auto path = Dir() / "limited";
    // The fault applies to one write only, so the second goes through without a ClearFault.
    AtomicFile::InjectFault({.failAfterBytes = 2, .writes = 1});
    EXPECT_FALSE(AtomicFile::Write(path, "abcdef"));
    EXPECT_TRUE(AtomicFile::Write(path, "abcdef"));
    // Compared with 1 outright, not as a difference, so the count must be zero when the test
    // starts.
    EXPECT_EQ(AtomicFile::InjectedFailures(), 1);
    EXPECT_EQ(ReadBytes(path), "abcdef");
}

TEST_F(AtomicFileTest, MovesUnreadableFilesAsideUnderADatedName) {
    auto path = Dir() / "p1.dat";
    WriteBytes(path, "junk");
    auto first = AtomicFile::MoveAside(path, "corrupt");
    WriteBytes(path, "more junk");
    auto second = AtomicFile::MoveAside(path, "corrupt");
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second) << "a second file set aside in the same second must not replace the first";
    // Fourteen digits of date and time, then an optional number that keeps names apart within one
    // second.
    EXPECT_TRUE(std::regex_match(first.filename().string(), std::regex(R"(p1\.dat\.corrupt-\d{14}(-\d+)?)")))
        << first.filename();
    EXPECT_EQ(ReadBytes(first), "junk");
    EXPECT_EQ(ReadBytes(second), "more junk");
    // The file is moved, not copied, so its old name is free again.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(AtomicFileTest, AFolderInPlaceOfTheFileIsAReadFailureNotAMissingFile) {
    auto path = Dir() / "folder.dat";
    std::filesystem::create_directory(path);
    std::string bytes;
    // Failed tells the caller that something is there but could not be read; Missing would suggest
    // that the name is free.
    EXPECT_EQ(AtomicFile::Read(path, bytes), ReadStatus::Failed);
}

}  // namespace storage_test
