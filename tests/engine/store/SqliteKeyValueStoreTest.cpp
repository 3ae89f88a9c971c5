// What only the file store does: persistence, recovery from bad files, durability, refused writes.

#include "engine/store/SqliteKeyValueStore.h"
#include "tests/engine/store/LogCapture.h"
#include "tests/engine/store/RawConnection.h"
#include "tests/engine/store/StoreSamples.h"
#include "tests/engine/store/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace rk::test
{
namespace
{

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact. A file that cannot be opened gives an empty string, not an
// error.
std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes)
{
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before a store opens it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Every file that sits next to the store under a moved-aside name.
std::vector<fs::path> MovedAside(const fs::path& file)
{
    std::vector<fs::path> found;
    // Iterating throws when the parent folder does not exist, so a store or the test must have
    // created it first.
    for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path()))
    {
        const std::string name = entry.path().filename().string();
        // For store.db this accepts names starting "store.db.corrupt-". SQLite's -wal and -shm
        // companions are left out so that each moved database counts once.
        if (name.starts_with(file.filename().string() + ".corrupt-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm"))
            found.push_back(entry.path());
    }
    return found;
}

class SqliteKeyValueStoreTest : public ::testing::Test
{
protected:
    TempFolder m_Folder;
    // The "data" folder is not created here: a store has to make it, and tests that place a file
    // first must create it themselves. The initialiser reads m_Folder, so that member must come
    // first.
    fs::path m_File = m_Folder.Path() / "data" / "store.db";
};

TEST_F(SqliteKeyValueStoreTest, CreatesItsFoldersAndUsesWriteAheadLogging)
{
    SqliteKeyValueStore store(m_File);
    EXPECT_TRUE(store.IsPersistent());
    ASSERT_TRUE(store.SetInt("coins", 1));
    EXPECT_TRUE(fs::exists(m_File));
    // Write-ahead logging is recorded in the database file itself, so an independent connection
    // reports it too.
    EXPECT_EQ(RawConnection(m_File).Text("PRAGMA journal_mode"), "wal");
}

TEST_F(SqliteKeyValueStoreTest, ValuesDeletionsAndOverwritesSurviveReopen)
{
    {
        // The inner block closes this store before the next one opens, so the checks below read
        // what reached the file rather than this object's memory.
        SqliteKeyValueStore store(m_File);
        for (const StoreSample& sample : StoreSamples())
            ASSERT_TRUE(store.Write(sample.key, sample.value));
        ASSERT_TRUE(store.SetString("int.zero", "now text"));
        ASSERT_TRUE(store.DeleteKey("int.max"));
    }
    SqliteKeyValueStore store(m_File);
    for (const StoreSample& sample : StoreSamples())
    {
        SCOPED_TRACE("key '" + sample.key + "'");
        // The two keys changed after the samples were written get their own checks. Both names
        // must match keys in StoreSamples, or these branches never run.
        if (sample.key == "int.max")
            EXPECT_FALSE(store.HasKey(sample.key));
        else if (sample.key == "int.zero")
            EXPECT_EQ(store.GetString(sample.key), "now text");
        else
            EXPECT_TRUE(SameValue(store.Read(sample.key).value_or(StoreValue()), sample.value));
    }
}

TEST_F(SqliteKeyValueStoreTest, DeleteAllSurvivesReopen)
{
    {
        SqliteKeyValueStore store(m_File);
        ASSERT_TRUE(store.SetInt("a", 1));
        ASSERT_TRUE(store.SetString("b", "2"));
        // The deletion must reach the file; clearing only what this object holds would bring both
        // keys back below.
        ASSERT_TRUE(store.DeleteAll());
    }
    SqliteKeyValueStore store(m_File);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
}

TEST_F(SqliteKeyValueStoreTest, EmptyFileIsAFreshStoreWithoutWarning)
{
    fs::create_directories(m_File.parent_path());
    WriteBytes(m_File, "");
    // Capture starts before the store is built, because opening is when a warning would be logged.
    // SQLite itself treats a zero-length file as a valid empty database.
    LogCapture log;
    SqliteKeyValueStore store(m_File);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(log.Count(spdlog::level::warn), 0);
    EXPECT_TRUE(MovedAside(m_File).empty());
    EXPECT_TRUE(store.SetInt("x", 1));
}

// A way to leave something unusable where the store's file should be.
struct BadFileCase
{
    // Used both to fill the test's name and, through make, to build the bad file. The callback
    // expects the parent folder to exist already.
    const char* name;
    std::function<void(const fs::path&)> make;
};

void MakeGarbage(const fs::path& file)
{
    std::string garbage(8192, '\0');
    // A fixed formula gives the same bytes on every run, starting 13, 151, 38, so the file does
    // not begin with SQLite's header.
    for (std::size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<char>((i * 7919 + 13) % 251);
    WriteBytes(file, garbage);
}

void MakeForeignDatabase(const fs::path& file)
{
    // This is a sound SQLite database, so only its tables can show that it is not a store. The
    // connection closes on return and leaves no lock behind.
    RawConnection db(file);
    db.Exec("CREATE TABLE players(id INTEGER PRIMARY KEY, name TEXT); INSERT INTO players VALUES(1, 'x');");
}

// A check of only the table's name and column names would accept this file.
void MakeLookalikeTable(const fs::path& file)
{
    // Same table name and columns as ours, but not created by this store.
    RawConnection db(file);
    db.Exec("CREATE TABLE kv(key TEXT PRIMARY KEY, kind INTEGER, value);");
}

void MakeTruncatedStore(const fs::path& file)
{
    {
        // Closing the store first lets SQLite move its log into the main file, so the size read
        // below covers the rows. The values alone take 2000 * 100 = 200000 bytes, and keeping a
        // third leaves the start of the file intact with later pages missing.
        SqliteKeyValueStore store(file);
        for (int i = 0; i < 2000; ++i)
            store.SetString("key" + std::to_string(i), std::string(100, 'v'));
    }
    fs::resize_file(file, fs::file_size(file) / 3);
}

void MakeSqliteHeaderThenGarbage(const fs::path& file)
{
    // SQLite's header string is 16 bytes: these 15 characters and a zero byte. The zero is pushed
    // separately because building a string from a literal stops before it.
    std::string bytes = "SQLite format 3";
    bytes.push_back('\0');
    bytes.append(4096, '\x5a');
    WriteBytes(file, bytes);
}

void MakeFolder(const fs::path& file)
{
    fs::create_directory(file);
}

// Joins the file fixture with a parameter, so one test body runs against each kind of bad file.
class SqliteBadFileTest : public SqliteKeyValueStoreTest, public ::testing::WithParamInterface<BadFileCase>
{
};

TEST_P(SqliteBadFileTest, IsMovedAsideWithOneWarningAndAFreshStoreWorks)
{
    fs::create_directories(m_File.parent_path());
    GetParam().make(m_File);
    // Both facts are taken before the store opens, since opening moves the bad file away and puts
    // a new one in its place.
    const bool wasFolder = fs::is_directory(m_File);
    const std::string original = wasFolder ? std::string() : ReadBytes(m_File);

    LogCapture log;
    {
        SqliteKeyValueStore store(m_File);
        EXPECT_TRUE(store.IsPersistent());
        // MakeTruncatedStore wrote "key1", so finding it here would mean that old contents were
        // carried into the fresh store.
        EXPECT_FALSE(store.HasKey("key1"));
        EXPECT_TRUE(store.SetInt("coins", 50));
    }
    // Counted after the block ends, so anything logged while closing is included.
    EXPECT_EQ(log.Count(spdlog::level::warn), 1);
    EXPECT_EQ(log.Count(spdlog::level::err), 0);

    const std::vector<fs::path> aside = MovedAside(m_File);
    ASSERT_EQ(aside.size(), 1u);
    // Compared as a flag: a dump of binary files would bury the failure.
    EXPECT_TRUE(wasFolder || ReadBytes(aside[0]) == original) << "the moved file was changed";

    // The replacement must open as an ordinary store: it still holds the 50, and the warning count
    // stays at one.
    SqliteKeyValueStore reopened(m_File);
    EXPECT_EQ(reopened.GetInt("coins"), 50);
    EXPECT_EQ(log.Count(spdlog::level::warn), 1);
}

// The case name becomes part of the test name, where gtest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(BadFiles, SqliteBadFileTest,
                         ::testing::Values(BadFileCase{"Garbage", MakeGarbage},
                                           BadFileCase{"ForeignSchema", MakeForeignDatabase},
                                           BadFileCase{"LookalikeTable", MakeLookalikeTable},
                                           BadFileCase{"Truncated", MakeTruncatedStore},
                                           BadFileCase{"HeaderThenGarbage", MakeSqliteHeaderThenGarbage},
                                           BadFileCase{"Folder", MakeFolder}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteKeyValueStoreTest, TwoBadFilesInARowAreBothKept)
{
    fs::create_directories(m_File.parent_path());
    for (int round = 0; round < 2; ++round)
    {
        // In the second round this overwrites the fresh store made in the first, which was closed
        // at the end of the loop body. The two moves follow closely, so their new names must
        // differ even then.
        MakeGarbage(m_File);
        SqliteKeyValueStore store(m_File);
        EXPECT_TRUE(store.IsPersistent());
    }
    EXPECT_EQ(MovedAside(m_File).size(), 2u);
}

TEST_F(SqliteKeyValueStoreTest, UnusableLocationFallsBackToMemoryWithOneError)
{
    // A regular file where the store's folder should be: nothing can be created there.
    fs::create_directories(m_Folder.Path());
    WriteBytes(m_Folder.Path() / "data", "not a folder");
    LogCapture log;
    SqliteKeyValueStore store(m_File);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(log.Count(spdlog::level::err), 1);
    EXPECT_EQ(log.Count(spdlog::level::warn), 0);
    ASSERT_TRUE(store.SetInt("coins", 3));
    EXPECT_EQ(store.GetInt("coins"), 3);
    // The file blocking the folder belongs to someone else as far as the store knows, so it must
    // be left as it was.
    EXPECT_EQ(ReadBytes(m_Folder.Path() / "data"), "not a folder");
}

TEST_F(SqliteKeyValueStoreTest, FileLockedAtOpenIsReadAndTheRunsChangesAreSavedOnceItIsFree)
{
    {
        SqliteKeyValueStore store(m_File);
        ASSERT_TRUE(store.SetInt("coins", 77));
        ASSERT_TRUE(store.SetInt("level", 4));
    }
    auto other = std::make_unique<RawConnection>(m_File);
    // Under write-ahead logging BEGIN EXCLUSIVE alone still lets others read. Setting the locking
    // mode before the file is first accessed keeps other connections out altogether.
    ASSERT_TRUE(other->Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT * FROM kv;"));
    LogCapture log;
    SqliteKeyValueStore store(m_File);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("coins"), 77) << "what the file holds is played on, not an empty store";
    // False means the value has not reached the file, not that it was lost: the next read already
    // gives 90.
    EXPECT_FALSE(store.SetInt("coins", 90));
    EXPECT_EQ(store.GetInt("coins"), 90);
    EXPECT_EQ(log.Count(spdlog::level::warn), 1);
    EXPECT_TRUE(MovedAside(m_File).empty());

    // Destroying the connection ends its transaction and frees the lock, so the flush can now
    // succeed.
    other.reset();
    EXPECT_TRUE(store.Flush());
    SqliteKeyValueStore reopened(m_File);
    EXPECT_EQ(reopened.GetInt("coins"), 90);
    // Only coins changed during the locked run. Level still being 4 shows that saving adds the
    // held changes to the file's rows instead of replacing them.
    EXPECT_EQ(reopened.GetInt("level"), 4);
}

TEST_F(SqliteKeyValueStoreTest, RefusedWritesAreHeldReadBackWarnedOnceAndSavedWhenTheFileTakesThem)
{
    SqliteKeyValueStore store(m_File);
    ASSERT_TRUE(store.SetInt("coins", 10));
    ASSERT_TRUE(store.SetInt("level", 2));
    ASSERT_TRUE(store.SetInt("gone", 1));
    RawConnection other(m_File);
    // Takes the write lock at once while leaving readers free, so the store's writes are refused
    // but its file can still be read.
    ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE;"));

    LogCapture log;
    // Ninety refusals here, plus the new string and the deletion below, must together log a single
    // warning.
    for (int coins = 11; coins <= 100; ++coins)
        EXPECT_FALSE(store.SetInt("coins", coins));
    EXPECT_FALSE(store.SetString("new", "x"));
    EXPECT_FALSE(store.DeleteKey("gone"));
    EXPECT_EQ(log.Count(spdlog::level::warn), 1) << "one warning for the whole run of refusals";
    EXPECT_EQ(log.Count(spdlog::level::err), 0);
    EXPECT_EQ(store.GetInt("coins"), 100);
    EXPECT_EQ(store.GetString("new"), "x");
    // The file still has this row, so the held deletion has to hide it from reads.
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_TRUE(store.HasUnsaved());
    EXPECT_FALSE(store.Flush()) << "still locked";

    // Nothing was changed in this transaction; committing it only releases the lock.
    ASSERT_TRUE(other.Exec("COMMIT;"));
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.HasUnsaved());
    SqliteKeyValueStore reopened(m_File);
    EXPECT_EQ(reopened.GetInt("coins"), 100);
    EXPECT_EQ(reopened.GetInt("level"), 2);
    EXPECT_EQ(reopened.GetString("new"), "x");
    EXPECT_FALSE(reopened.HasKey("gone"));
}

TEST_F(SqliteKeyValueStoreTest, RefusedWritesAreRetriedBetweenFramesOnlyOnceTheRetryIsDue)
{
    SqliteKeyValueStore store(m_File);
    RawConnection other(m_File);
    ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE;"));
    EXPECT_FALSE(store.SetInt("coins", 5));
    ASSERT_TRUE(other.Exec("COMMIT;"));

    // The lock is already free, so only the store's own delay can keep this call from saving.
    store.RetryUnsaved();
    EXPECT_TRUE(store.HasUnsaved()) << "a retry right after the refusal would hammer a locked file";
    EXPECT_FALSE(store.SetInt("coins", 6)) << "writes wait for the retry too";
    // Has to outlast the store's retry delay; if that delay grows, this sleep must grow with it.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    store.RetryUnsaved();
    EXPECT_FALSE(store.HasUnsaved());
    // A second store reads the file while the first is open. It must find 6, the newer of the two
    // held values, not the refused 5.
    EXPECT_EQ(SqliteKeyValueStore(m_File).GetInt("coins"), 6);
}

TEST_F(SqliteKeyValueStoreTest, ClosingWaitsForABrieflyHeldLockToSaveWhatIsHeld)
{
    auto store = std::make_unique<SqliteKeyValueStore>(m_File);
    RawConnection other(m_File);
    ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE;"));
    EXPECT_FALSE(store->SetInt("coins", 42));
    // The lock is freed about 200 ms later from another thread, because the main thread is then
    // inside the store's destructor.
    std::thread release(
        [&other]
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            other.Exec("COMMIT;");
        });
    store.reset();
    // The thread uses other by reference, so it must finish before that connection is destroyed.
    release.join();
    EXPECT_EQ(SqliteKeyValueStore(m_File).GetInt("coins"), 42);
}

TEST_F(SqliteKeyValueStoreTest, DeleteAllHeldWhileLockedClearsTheFileOnceSaved)
{
    SqliteKeyValueStore store(m_File);
    ASSERT_TRUE(store.SetInt("old", 1));
    RawConnection other(m_File);
    ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE;"));
    EXPECT_FALSE(store.DeleteAll());
    // Order matters among held changes: the clear has to be applied before this write, or saving
    // would wipe the new key as well.
    EXPECT_FALSE(store.SetInt("after", 2));
    EXPECT_FALSE(store.HasKey("old"));
    ASSERT_TRUE(other.Exec("COMMIT;"));
    ASSERT_TRUE(store.Flush());
    SqliteKeyValueStore reopened(m_File);
    EXPECT_FALSE(reopened.HasKey("old"));
    EXPECT_EQ(reopened.GetInt("after"), 2);
}

TEST_F(SqliteKeyValueStoreTest, ReadOnlyFileIsPlayedFromAndKeepsTheRunsGainsInMemory)
{
    // Root can write in spite of the permission bits, so the refusal this test depends on would
    // not happen.
    if (geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind root";
    {
        SqliteKeyValueStore store(m_File);
        ASSERT_TRUE(store.SetInt("coins", 30));
    }
    // Write permission is dropped only after the first store has closed, so its 30 is already in
    // the file.
    fs::permissions(m_File, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    LogCapture log;
    {
        SqliteKeyValueStore store(m_File);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.GetInt("coins"), 30);
        EXPECT_FALSE(store.SetInt("coins", 80));
        EXPECT_EQ(store.GetInt("coins"), 80);
    }
    // Taken after the store has closed, so the refused write and the last attempt to save may log
    // only one warning between them.
    EXPECT_EQ(log.Count(spdlog::level::warn), 1);
    fs::permissions(m_File, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(SqliteKeyValueStore(m_File).GetInt("coins"), 30) << "the file was not changed";
}

TEST_F(SqliteKeyValueStoreTest, AValueOfAnotherTypeReadsAsTheDefaultWithOneWarningAndStaysStored)
{
    {
        SqliteKeyValueStore store(m_File);
        ASSERT_TRUE(store.SetString("CoinsAmount", "lots"));
        ASSERT_TRUE(store.SetString("HighScoreLevel", "five"));
    }
    LogCapture log;
    {
        SqliteKeyValueStore store(m_File);
        // Three passes over two keys make six mismatched reads, yet only two warnings are
        // expected.
        for (int read = 0; read < 3; ++read)
        {
            EXPECT_EQ(store.GetInt("CoinsAmount", 0), 0);
            EXPECT_EQ(store.GetInt("HighScoreLevel", 1), 1);
        }
        EXPECT_EQ(log.Count(spdlog::level::warn), 2) << "one warning for each key";
        // A write, unlike a read, does replace the mismatched text, and the key then reads as an
        // integer.
        ASSERT_TRUE(store.SetInt("HighScoreLevel", 2));
        EXPECT_EQ(store.GetInt("HighScoreLevel", 1), 2);
    }
    SqliteKeyValueStore reopened(m_File);
    EXPECT_EQ(reopened.GetString("CoinsAmount"), "lots") << "reading never overwrites the row";
    EXPECT_EQ(reopened.GetInt("HighScoreLevel"), 2);
}

// Child side of a kill test: writes inside a batch, reports, and waits to be killed.
[[noreturn]] void BatchThenWaitForKill(const fs::path& file, bool endBatch, int reportFd)
{
    SqliteKeyValueStore store(file);
    store.BeginBatch();
    store.SetInt("TotalGameWins", 1);
    store.SetInt("HighScoreLevel", 2);
    store.SetInt("CurrentLevelAttempts", 0);
    if (endBatch)
        store.EndBatch();
    // Sent only after the writes, and EndBatch when asked for, have returned, so the parent cannot
    // kill the child too early.
    const char marker = 'y';
    // _exit skips the exit handlers and static destructors that the forked child inherited from
    // the test process.
    if (write(reportFd, &marker, 1) != 1)
        _exit(2);
    for (;;)
        pause();
}

// Forks a child that runs `child`, kills it once it reported, and returns what the file then holds.
int KilledChildStoredWins(const fs::path& file, bool endBatch)
{
    // Returns 1 when all three keys are stored, 0 when none is, -1 for a mixture, -2 when the pipe
    // cannot be made and -3 when the child never reported.
    int fds[2];
    if (pipe(fds) != 0)
        return -2;
    const pid_t child = fork();
    if (child == 0)
    {
        close(fds[0]);
        BatchThenWaitForKill(file, endBatch, fds[1]);
    }
    // The parent must drop its copy of the write end, or the read below would hang instead of
    // returning 0 if the child died without reporting.
    close(fds[1]);
    char marker = 0;
    const ssize_t got = read(fds[0], &marker, 1);
    kill(child, SIGKILL);
    // Waiting until the child is really gone ensures that its locks on the file are released
    // before the store opens below.
    waitpid(child, nullptr, 0);
    close(fds[0]);
    if (got != 1)
        return -3;
    SqliteKeyValueStore store(file);
    const bool all = store.HasKey("TotalGameWins") && store.HasKey("HighScoreLevel") &&
                     store.HasKey("CurrentLevelAttempts");
    const bool none = !store.HasKey("TotalGameWins") && !store.HasKey("HighScoreLevel") &&
                      !store.HasKey("CurrentLevelAttempts");
    return all ? 1 : none ? 0 : -1;
}

TEST_F(SqliteKeyValueStoreTest, ABatchKilledBeforeItsEndLeavesNoneOfItsWritesAndAnEndedOneAll)
{
    // Must run before the ended batch: both use the same file, and the second run leaves all three
    // keys in it.
    EXPECT_EQ(KilledChildStoredWins(m_File, false), 0);
    EXPECT_EQ(KilledChildStoredWins(m_File, true), 1);
}

class SqliteDurabilityTest : public SqliteKeyValueStoreTest,
                             public ::testing::WithParamInterface<SqliteKeyValueStore::Durability>
{
};

// Child side: write, report through the pipe, then wait to be killed without ever closing the store.
[[noreturn]] void WriteThenWaitForKill(const fs::path& file, SqliteKeyValueStore::Durability durability,
                                       int reportFd)
{
    SqliteKeyValueStore store(file, durability);
    bool stored = store.IsPersistent();
    // The setter stands left of && so that it runs even after an earlier failure; stored stays
    // false once anything fails.
    for (int i = 1; i <= 100; ++i)
        stored = store.SetInt("counter", i) && stored;
    stored = store.SetString("last", "written") && stored;
    const char marker = stored ? 'y' : 'n';
    if (write(reportFd, &marker, 1) != 1)
        _exit(2);
    for (;;)
        pause();
}

TEST_P(SqliteDurabilityTest, WriteSurvivesSigkillRightAfterItReturns)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0)
    {
        close(fds[0]);
        WriteThenWaitForKill(m_File, GetParam(), fds[1]);
    }
    close(fds[1]);
    char marker = 0;
    // Blocks until the child has finished its writes, so the kill lands after the last one
    // returned.
    const ssize_t got = read(fds[0], &marker, 1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);

    ASSERT_EQ(got, 1);
    ASSERT_EQ(marker, 'y');
    // Rules out a child that ended by itself, such as through _exit(2), in which case the kill
    // would have tested nothing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // The child never closed the store, so the values can only be in the log it left behind.
    SqliteKeyValueStore store(m_File);
    // The counter was overwritten a hundred times, so anything below 100 means that the latest
    // writes were lost.
    EXPECT_EQ(store.GetInt("counter"), 100);
    EXPECT_EQ(store.GetString("last"), "written");
}

INSTANTIATE_TEST_SUITE_P(Modes, SqliteDurabilityTest,
                         ::testing::Values(SqliteKeyValueStore::Durability::ProcessCrash,
                                           SqliteKeyValueStore::Durability::PowerLoss),
                         [](const auto& info) {
                             // Names each run after its durability mode; any mode other than
                             // PowerLoss would be labelled ProcessCrash.
                             return info.param == SqliteKeyValueStore::Durability::PowerLoss ? "PowerLoss"
                                                                                             : "ProcessCrash";
                         });

} // namespace
} // namespace rk::test
