#include <gtest/gtest.h>

#include <regex>

#include "engine/storage/AtomicFile.h"
#include "tests/engine/storage/StorageFixture.h"

using engine::AtomicFile;
using engine::ReadStatus;

namespace storage_test {

class AtomicFileTest : public StorageTest {};

TEST_F(AtomicFileTest, WritesReadsAndReplacesWholeFiles) {
    auto path = Dir() / "a.txt";
    std::string bytes;
    EXPECT_EQ(AtomicFile::Read(path, bytes), ReadStatus::Missing);
    ASSERT_TRUE(AtomicFile::Write(path, "first"));
    ASSERT_TRUE(AtomicFile::Write(path, "second, longer"));
    EXPECT_EQ(AtomicFile::Read(path, bytes), ReadStatus::Ok);
    EXPECT_EQ(bytes, "second, longer");
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::TemporaryPath(path)));
}

TEST_F(AtomicFileTest, AWriteThatFailsPartWayKeepsThePreviousFile) {
    const std::string old = "the previous content";
    const std::string next = "a new content that is a good deal longer than the old one";
    struct Case {
        const char* name;
        int64_t failAfter;
        bool crash;
    };
    const Case kCases[] = {{"before the first byte", 0, false},
                           {"after one byte", 1, false},
                           {"half-way", int64_t(next.size() / 2), false},
                           {"one byte short", int64_t(next.size() - 1), false},
                           {"crash half-way", int64_t(next.size() / 2), true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto path = Dir() / (std::string("f-") + std::to_string(c.failAfter) + (c.crash ? "c" : ""));
        ASSERT_TRUE(AtomicFile::Write(path, old));
        AtomicFile::InjectFault({.failAfterBytes = c.failAfter, .leaveTemporary = c.crash});
        w.log.Clear();
        EXPECT_FALSE(AtomicFile::Write(path, next));
        AtomicFile::ClearFault();
        EXPECT_TRUE(w.log.Contains(engine::LogLevel::Error, "the previous file is kept"));
        EXPECT_EQ(ReadBytes(path), old);
        auto tmp = AtomicFile::TemporaryPath(path);
        EXPECT_EQ(std::filesystem::exists(tmp), c.crash);
        if (c.crash) EXPECT_EQ(ReadBytes(tmp).size(), size_t(c.failAfter));
        // The next write goes through, over whatever a crash left behind.
        ASSERT_TRUE(AtomicFile::Write(path, next));
        EXPECT_EQ(ReadBytes(path), next);
        EXPECT_FALSE(std::filesystem::exists(tmp));
    }
}

TEST_F(AtomicFileTest, FaultCanBeLimitedToSomeWrites) {
    auto path = Dir() / "limited";
    AtomicFile::InjectFault({.failAfterBytes = 2, .writes = 1});
    EXPECT_FALSE(AtomicFile::Write(path, "abcdef"));
    EXPECT_TRUE(AtomicFile::Write(path, "abcdef"));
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
    EXPECT_TRUE(std::regex_match(first.filename().string(), std::regex(R"(p1\.dat\.corrupt-\d{14}(-\d+)?)")))
        << first.filename();
    EXPECT_EQ(ReadBytes(first), "junk");
    EXPECT_EQ(ReadBytes(second), "more junk");
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(AtomicFileTest, AFolderInPlaceOfTheFileIsAReadFailureNotAMissingFile) {
    auto path = Dir() / "folder.dat";
    std::filesystem::create_directory(path);
    std::string bytes;
    EXPECT_EQ(AtomicFile::Read(path, bytes), ReadStatus::Failed);
}

}  // namespace storage_test
