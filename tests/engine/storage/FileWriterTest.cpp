/*
 * Checks the queue between the stores and the disk: Flush and Save hand over a write and return a
 * PendingWrite, whose Wait gives the outcome. FileWriter::Hold keeps queued writes from running
 * while it is in scope, which lets a test look at the state between queueing and writing. Calls
 * that read, delete or look for a save file have to take its queued writes into account.
 */
#include <gtest/gtest.h>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileWriter.h"
#include "engine/storage/SaveFileStore.h"
#include "engine/storage/SettingsStore.h"
#include "tests/engine/storage/StorageFixture.h"

using engine::AtomicFile;
using engine::FileWriter;
using engine::PendingWrite;
using engine::SaveFile;
using engine::SaveFileStore;
using engine::SettingsStore;

namespace storage_test {

class FileWriterTest : public StorageTest {};

TEST_F(FileWriterTest, ASaveReturnsBeforeTheDiskIsTouchedAndEachFilesWritesLandInOrder) {
    SaveFile p1 = SaveFileStore::Open("p1");
    p1.Save("wave", 0);
    SettingsStore::SetInt("wave", 0);
    // Both files reach the disk first, so that the bytes read next are a known state to compare
    // with during the hold.
    ASSERT_TRUE(p1.Flush().Wait());
    ASSERT_TRUE(SettingsStore::Save().Wait());
    const std::string settingsBefore = ReadBytes(Dir() / SettingsStore::FileName);
    const std::string p1Before = ReadBytes(SaveFileStore::PathOf("p1"));

    std::vector<PendingWrite> saves;
    {
        // Without the hold the writer could finish at any moment and the checks in this block
        // would depend on timing. The waits come after the block, once the hold has ended.
        FileWriter::Hold hold;
        for (int wave = 1; wave <= 3; ++wave) {
            p1.Save("wave", wave);
            SettingsStore::SetInt("wave", wave);
            saves.push_back(p1.Flush());
            saves.push_back(SettingsStore::Save());
        }
        for (auto& save : saves) EXPECT_FALSE(save.Done());
        // The dirty flag drops when the content is queued, not when it is written.
        EXPECT_FALSE(p1.IsDirty()) << "handed to the writer";
        EXPECT_EQ(ReadBytes(Dir() / SettingsStore::FileName), settingsBefore) << "nothing written yet";
        EXPECT_EQ(ReadBytes(SaveFileStore::PathOf("p1")), p1Before);
        EXPECT_TRUE(FilesStartingWith("p1.dat.tmp-").empty());
    }
    for (auto& save : saves) EXPECT_TRUE(save.Wait());
    EXPECT_EQ(SaveFileStore::Open("p1").Load("wave", -1), 3) << "the last write lands last";
    Restart();
    EXPECT_EQ(SettingsStore::GetInt("wave", -1), 3);
}

TEST_F(FileWriterTest, AWriteCarriesTheFaultInForceWhenItWasQueued) {
    SaveFile a = SaveFileStore::Open("a"), b = SaveFileStore::Open("b");
    a.Save("k", 1);
    b.Save("k", 1);
    PendingWrite first, second;
    {
        // Both writes are still queued when the fault is cleared, so the first can fail only if it
        // took the fault along at Flush.
        FileWriter::Hold hold;
        AtomicFile::InjectFault({.at = AtomicFile::Step::Rename});
        first = a.Flush();
        AtomicFile::ClearFault();
        second = b.Flush();
    }
    EXPECT_FALSE(first.Wait());
    EXPECT_TRUE(second.Wait());
    EXPECT_TRUE(w.log.Contains(engine::LogLevel::Error, "a.dat failed (injected fault at renaming)"));
    EXPECT_TRUE(a.IsDirty()) << "the failed write's changes wait for the next flush";
    EXPECT_FALSE(SaveFileStore::Exists("a"));
    PendingWrite both = a.Flush();
    // b was written above and has no changes left, so its flush adds a success and the sum depends
    // on a alone.
    both += b.Flush();
    EXPECT_TRUE(both.Wait());
    EXPECT_EQ(SaveFileStore::Open("a").Load("k", 0), 1);
}

TEST_F(FileWriterTest, ReadingDeletingOrLookingForAFileWaitsForItsQueuedWrites) {
    // Whether the writer or the caller gets there first varies from run to run, so several rounds
    // give a wrong order more chances to show.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        SaveFile f = SaveFileStore::Open("p1");
        f.Save("round", round);
        f.Flush();  // not waited for
        EXPECT_TRUE(SaveFileStore::Exists("p1"));
        EXPECT_EQ(SaveFileStore::Open("p1").Load("round", -1), round);
        // A different value is needed here: saving the same one again is no change, and nothing
        // would be queued before the delete.
        f.Save("round", round + 100);
        f.Flush();
        EXPECT_TRUE(SaveFileStore::Delete("p1"));
        EXPECT_FALSE(SaveFileStore::Exists("p1")) << "a queued write does not bring a deleted file back";
    }
}

TEST_F(FileWriterTest, PendingWritesTellWhatBecameOfThem) {
    EXPECT_TRUE(PendingWrite().Done());
    EXPECT_TRUE(PendingWrite().Wait()) << "nothing to write";
    EXPECT_TRUE(PendingWrite::Refused().Failed());
    EXPECT_FALSE(PendingWrite::Refused().Wait());
    PendingWrite some = FileWriter::Write(Dir() / "x", "x");
    some += PendingWrite::Refused();
    EXPECT_FALSE(some.Wait()) << "one refused makes the whole a failure";
    // The refused part already decides the result, yet Wait must also have covered the accepted
    // write for this read to find its bytes.
    EXPECT_EQ(ReadBytes(Dir() / "x"), "x");
    FileWriter::Shutdown();
    EXPECT_TRUE(FileWriter::Write(Dir() / "y", "y").Wait()) << "a write after a shutdown starts the thread again";
}

}  // namespace storage_test
