#pragma once
// The store the game ships with: one SQLite file in write-ahead-log mode, with every value also held in
// memory so reads never touch the file.

#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryKeyValueStore.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace rk
{

// A key-value store over one SQLite file; every write is committed before the call returns. When the
// file refuses a write (locked, read-only, disk full) the value is kept in memory, reads return it, and it
// is retried until the file takes it or the store closes. Main thread only; this process must be the
// file's only writer (the read cache relies on it).
class SqliteKeyValueStore final : public KeyValueStore
{
public:
    // What a write that has returned survives.
    enum class Durability
    {
        ProcessCrash, // the process being killed at any instant (no fsync per write)
        PowerLoss,    // also a power cut or kernel crash (one fsync per write)
    };

    // Opens or creates file (and its folders); a corrupt file is moved aside and a fresh store started;
    // a file that can be read but not written is read and kept in memory, its writes retried.
    explicit SqliteKeyValueStore(std::filesystem::path file,
                                 Durability durability = Durability::ProcessCrash);
    // Makes a last attempt at what is still unsaved, then closes the file, folding the log back into it.
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    // The value under key with its type, or nothing when the key is absent (served from memory).
    std::optional<StoreValue> Read(std::string_view key) const override;
    // Holds value under key and commits it; false when it waits in memory (a batch, or a refused write).
    bool Write(std::string_view key, StoreValue value) override;
    // Whether key holds a value of any type.
    bool HasKey(std::string_view key) const override;
    // Removes key and commits the removal; false when the removal waits in memory.
    bool DeleteKey(std::string_view key) override;
    // Removes every key and commits the removal; false when the removal waits in memory.
    bool DeleteAll() override;
    // Holds writes back until the matching EndBatch.
    void BeginBatch() override;
    // The outermost end commits the batch's writes in one transaction.
    void EndBatch() override;
    // Retries refused writes when their retry is due (never more than once a second).
    void RetryUnsaved() override;

    // Commits every value still waiting in memory now; true when none is left waiting.
    bool Flush();
    // Whether some value held in memory is not in the file yet.
    bool HasUnsaved() const { return m_ClearAllUnsaved || !m_Unsaved.empty(); }
    // False when the file could not be read at all and values live in memory for this run only.
    bool IsPersistent() const { return m_Mode != Mode::MemoryOnly; }
    // The database file this store was opened on.
    const std::filesystem::path& File() const { return m_File; }

private:
    // How the store reaches its file.
    enum class Mode
    {
        Connected,    // an open connection that writes go to
        Reconnecting, // the file was read but could not be opened for writing; opening is retried
        MemoryOnly,   // nothing could be read; nothing is ever written (the file's contents stay as found)
    };
    // Closes a connection once its statements are gone.
    struct ConnectionCloser
    {
        // Closes db.
        void operator()(sqlite3* db) const;
    };
    // Finalizes a prepared statement.
    struct StatementFinalizer
    {
        // Finalizes statement.
        void operator()(sqlite3_stmt* statement) const;
    };
    // An owned connection.
    using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
    // An owned prepared statement.
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
    // The moment writes are retried after a refusal.
    using Clock = std::chrono::steady_clock;

    // Why opening failed, and whether the file itself is at fault (and so may be moved aside).
    struct OpenFailure
    {
        // Whether the file is damaged or foreign rather than busy or out of reach.
        bool fileIsBad;
        // What went wrong, for the log.
        std::string reason;
    };

    // Opens the file, moving a bad one aside once; falls back to reading it, then to memory.
    void Open();
    // Opens and checks the file and prepares the statements, waiting up to `busyTimeoutMs` for a lock held
    // elsewhere; loads the read cache when asked.
    std::optional<OpenFailure> OpenFile(bool loadCache, int busyTimeoutMs);
    // Checks the file's integrity and that it is empty or a store of ours, without writing to it.
    std::optional<OpenFailure> CheckFile();
    // Switches the file to write-ahead logging at the chosen durability.
    std::optional<OpenFailure> EnableWriteAheadLog();
    // Reads the file's values through a read-only connection, which is closed again; whether it could.
    bool LoadReadOnly();
    // Opens a connection to location (a file name or a file: URI) with `flags`.
    std::optional<OpenFailure> Connect(const std::string& location, int flags, int busyTimeoutMs);
    // Creates the schema when the database holds nothing yet.
    std::optional<OpenFailure> CreateSchemaIfEmpty();
    // Prepares the statements every write reuses.
    std::optional<OpenFailure> PrepareStatements();
    // Fills the read cache with every stored row.
    std::optional<OpenFailure> LoadCache();
    // The failure an SQLite result code stands for, with the connection's message.
    OpenFailure FailureOf(int code) const;
    // Runs statements that return no rows; the failure of the first that fails, or nothing.
    std::optional<OpenFailure> Execute(const char* sql) const;
    // Renames the file (and its log files) to <file>.corrupt-<timestamp>; the new name, or nothing.
    std::optional<std::filesystem::path> MoveAside() const;
    // Drops the statements and the connection (the read cache stays).
    void Disconnect();

    // Records a change to commit: a value, or nothing for a removal.
    bool Keep(std::string_view key, std::optional<StoreValue> value);
    // Commits what waits unless a batch is open or a refused write's retry is not due yet.
    bool SaveUnlessHeld();
    // Writes every waiting change in one transaction; the SQLite message when the file refused it.
    std::optional<std::string> CommitUnsaved();
    // Runs one bound statement to completion and resets it; whether it completed.
    bool Step(sqlite3_stmt* statement);
    // Notes a refused commit: one warning for a run of refusals, and the time of the next try.
    bool Refused(const std::string& reason);

    // The database file asked for.
    std::filesystem::path m_File;
    // What a committed write survives.
    Durability m_Durability;
    // How the file is reached.
    Mode m_Mode = Mode::Connected;
    // Every value as the run sees it: the file's, with the waiting changes on top.
    MemoryKeyValueStore m_Cache;
    // Changes the file does not hold yet, by key: a value, or nothing for a removal.
    std::map<std::string, std::optional<StoreValue>, std::less<>> m_Unsaved;
    // Whether every key is to be removed before m_Unsaved is applied.
    bool m_ClearAllUnsaved = false;
    // Open batches; writes wait while it is above 0.
    int m_BatchDepth = 0;
    // Whether the current run of refusals has been reported.
    bool m_RefusalReported = false;
    // No retry before this moment after a refusal.
    Clock::time_point m_NextRetry{};
    // The open connection.
    Connection m_Db;
    // Writes one key.
    Statement m_Upsert;
    // Deletes one key.
    Statement m_Delete;
    // Deletes every key.
    Statement m_DeleteAll;
    // Starts a write transaction.
    Statement m_Begin;
    // Commits it.
    Statement m_Commit;
};

} // namespace rk
