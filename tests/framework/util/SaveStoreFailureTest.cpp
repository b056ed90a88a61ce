/*
 * Covers what happens to the save file when writes overlap, fail or are cut short, and when the
 * file on disk can't be read. A gate installed as the store's background write hook stops the
 * writer at a known point, so the overlaps don't depend on timing. Other tests damage the file or
 * block its folder, then look at the log, the bytes on disk and the entries in memory. Restart
 * stands for the next run and shows what really reached the file.
 */
#include <unistd.h>

#include <condition_variable>
#include <mutex>

#include "SaveStoreFixture.h"
#include "engine/core/Log.h"

using OrvaneKit::Fw::SaveStore;

namespace {

// Holds the background writer after it took its snapshot, until released.
class WriterGate {
  public:
    WriterGate() {
        // The hook runs as part of the background write and blocks there. Counting arrivals under
        // the mutex means a test that starts waiting late still sees an arrival that has already
        // happened.
        SaveStore::SetBackgroundWriteHookForTesting([this](std::uint64_t) {
            std::unique_lock lock(mutex_);
            ++arrived_;
            changed_.notify_all();
            // Waiting releases the mutex, so the test can still enter WaitForArrivals and Open
            // meanwhile. Since open_ is never set back, later writes pass straight through.
            changed_.wait(lock, [this] { return open_; });
        });
    }
    // The order matters. Opening first lets a held writer finish, otherwise the wait would never
    // end. The hook captures this, so it is removed after the writes have ended and before the
    // members go away.
    ~WriterGate() {
        Open();
        SaveStore::WaitForBackgroundWrites();
        SaveStore::SetBackgroundWriteHookForTesting(nullptr);
    }
    void WaitForArrivals(int n) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return arrived_ >= n; });
    }
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int arrived_ = 0;
    bool open_ = false;
};

}  // namespace

TEST_F(SaveStoreTest, AnEntrySetDuringABackgroundWriteIsInTheFileAfterTheNextWrite) {
    SaveStore::Initialize();
    SaveStore::SetInt("before", 1);
    {
        WriterGate gate;
        h.world().NotifyPause(true);  // snapshot 1: "before"
        gate.WaitForArrivals(1);      // the writer holds snapshot 1
        SaveStore::SetInt("during", 2);
        h.world().NotifyFocus(false);  // snapshot 2 waits behind the running write
        gate.Open();
    }
    // Leaving the block above ran the gate's destructor, which waited for both background writes,
    // so the file is complete when it is read again.
    Restart();
    EXPECT_EQ(SaveStore::GetInt("before"), 1);
    EXPECT_EQ(SaveStore::GetInt("during"), 2);
}

TEST_F(SaveStoreTest, AnOlderSnapshotNeverOverwritesANewerFile) {
    SaveStore::Initialize();
    SaveStore::SetInt("stage", 1);
    {
        WriterGate gate;
        h.world().NotifyPause(true);  // the writer takes the snapshot with stage 1 ...
        gate.WaitForArrivals(1);
        SaveStore::SetInt("stage", 2);
        // Save has to return while the writer is still held: the gate opens on the next line, so a
        // Save that waited for the writer would hang the test.
        ASSERT_TRUE(SaveStore::Save());  // ... while stage 2 is written synchronously
        gate.Open();                     // the stale snapshot must now be dropped
    }
    Restart();
    EXPECT_EQ(SaveStore::GetInt("stage"), 2);
}

TEST_F(SaveStoreTest, QuitWritesSynchronouslyWhileABackgroundWriteIsUnderWay) {
    SaveStore::Initialize();
    SaveStore::SetInt("stage", 1);
    {
        WriterGate gate;
        h.world().NotifyPause(true);
        gate.WaitForArrivals(1);
        SaveStore::SetInt("stage", 5);
        // As with Save, a quit that waited for the held writer would never return. Finding the key
        // in the file shows that the write took place; the value 5 is checked after the restart.
        h.world().NotifyQuit();
        // The quit write is on the disk when the quit notification returns.
        EXPECT_NE(ReadBytes(File()).find("stage"), std::string::npos);
        gate.Open();
    }
    Restart();
    EXPECT_EQ(SaveStore::GetInt("stage"), 5);
}

TEST_F(SaveStoreTest, AnUnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    // A valid file to damage in several ways.
    SaveStore::Initialize();
    SaveStore::SetInt("stage", 4);
    SaveStore::SetString("name", "thaw");
    ASSERT_TRUE(SaveStore::Save());
    const std::string good = ReadBytes(File());
    SaveStore::ResetForTesting();

    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;  // in the logged error
    };
    std::string flipped = good;
    flipped[flipped.size() / 2] ^= 0x20;
    std::string newer = good;
    // Byte 4 holds the version. The checksum is left as it was, yet the expected reason is the
    // version, so the version must be judged before the checksum.
    newer[4] = 9;  // version 9
    const Case cases[] = {
        {"empty", "", "too short"},
        {"not ours", "player=1\nmoney=2\n", "magic"},
        {"truncated", good.substr(0, good.size() - 7), "checksum"},
        {"one flipped bit", flipped, "checksum"},
        {"unknown version", newer, "version 9"},
        {"trailing bytes", good + "x", "checksum"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new harness per case brings an empty data folder and log, so the suffix starts at 1
        // again and the error counts start at 0.
        Engine::Testing::Harness run;
        const auto file = run.dataPath() / SaveStore::FileName;
        WriteBytes(file, c.bytes);
        SaveStore::ResetForTesting();
        SaveStore::Initialize();
        // There is one error in total, so the two filtered counts below must match that same
        // message: it names both the file and the reason.
        EXPECT_EQ(run.log().Count(Engine::LogLevel::Error), 1);
        EXPECT_EQ(run.log().Count(Engine::LogLevel::Error, file.string()), 1) << "the error names the file";
        EXPECT_EQ(run.log().Count(Engine::LogLevel::Error, c.reason), 1);
        EXPECT_FALSE(SaveStore::HasKey("stage"));
        EXPECT_FALSE(std::filesystem::exists(file));
        auto aside = file;
        aside += ".unreadable-1";
        EXPECT_EQ(ReadBytes(aside), c.bytes) << "the unreadable file is kept as it was";

        // The store works normally afterwards, and a second bad file finds a free name.
        SaveStore::SetInt("stage", 1);
        ASSERT_TRUE(SaveStore::Save());
        // This overwrites the good file just saved. On reopening, ".unreadable-1" is taken, so the
        // file must move to ".unreadable-2" and leave the first copy untouched.
        WriteBytes(file, c.bytes);
        Restart();
        auto second = file;
        second += ".unreadable-2";
        EXPECT_TRUE(std::filesystem::exists(second));
        EXPECT_EQ(ReadBytes(aside), c.bytes);
        SaveStore::ResetForTesting();
    }
}

TEST_F(SaveStoreTest, AFailedWriteKeepsTheOldFileAndTheEntries) {
    SaveStore::Initialize();
    SaveStore::SetInt("stage", 1);
    ASSERT_TRUE(SaveStore::Save());
    const std::string old = ReadBytes(File());

    // A folder where the temporary file should go makes every write fail, even for root.
    std::filesystem::create_directory(File().string() + ".tmp");
    SaveStore::SetInt("stage", 2);
    h.log().Clear();
    EXPECT_FALSE(SaveStore::Save());
    // The background message contains this text as well, so this count has to be taken before the
    // pause below triggers the second failure.
    EXPECT_EQ(h.log().Count(Engine::LogLevel::Error, "could not be written"), 1);
    h.world().NotifyPause(true);
    SaveStore::WaitForBackgroundWrites();
    EXPECT_EQ(h.log().Count(Engine::LogLevel::Error, "could not be written in the background"), 1);
    EXPECT_EQ(ReadBytes(File()), old);
    EXPECT_EQ(SaveStore::GetInt("stage"), 2) << "memory is unchanged by the failure";

    // Once the obstacle is gone the next write succeeds.
    std::filesystem::remove(File().string() + ".tmp");
    // No entry is set again before this call: the value 2 from the failed attempts must still be
    // waiting in memory to be written.
    ASSERT_TRUE(SaveStore::Save());
    Restart();
    EXPECT_EQ(SaveStore::GetInt("stage"), 2);
}

TEST_F(SaveStoreTest, AReadOnlyFolderFailsTheWriteAndKeepsTheOldFile) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root ignores folder permissions; the failure path is covered above";
    SaveStore::Initialize();
    SaveStore::SetInt("stage", 1);
    ASSERT_TRUE(SaveStore::Save());
    const std::string old = ReadBytes(File());
    // Without the write permission no file can be created or renamed in the folder, while the
    // existing one stays readable.
    std::filesystem::permissions(h.dataPath(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    SaveStore::SetInt("stage", 2);
    // An EXPECT lets the test go on after a failure, so the permissions are restored in either
    // case.
    EXPECT_FALSE(SaveStore::Save());
    std::filesystem::permissions(h.dataPath(), std::filesystem::perms::owner_all);
    EXPECT_EQ(ReadBytes(File()), old);
    EXPECT_EQ(SaveStore::GetInt("stage"), 2);
}

TEST_F(SaveStoreTest, ALeftoverTemporaryFileFromACrashIsIgnoredAndReplaced) {
    SaveStore::Initialize();
    SaveStore::SetInt("stage", 3);
    ASSERT_TRUE(SaveStore::Save());
    const auto tmp = File().string() + ".tmp";
    WriteBytes(tmp, "half a file");  // a write that never reached its rename
    Restart();
    EXPECT_EQ(SaveStore::GetInt("stage"), 3);
    EXPECT_EQ(h.log().Count(Engine::LogLevel::Error), 0);
    SaveStore::SetInt("stage", 4);
    ASSERT_TRUE(SaveStore::Save());
    // A successful write ends by renaming the temporary file over the real one, so the leftover
    // has been replaced and then moved away.
    EXPECT_FALSE(std::filesystem::exists(tmp));
    Restart();
    EXPECT_EQ(SaveStore::GetInt("stage"), 4);
}
