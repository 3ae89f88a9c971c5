#pragma once
// The store the game ships with: one SQLite file in write-ahead-log mode, with every value also held in
// memory so reads never touch the file.

#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryKeyValueStore.h"

#include <filesystem>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace rk
{

// A key-value store over one SQLite file; every write is committed before the call returns.
// Main thread only; this process must be the file's only writer (the read cache relies on it).
class SqliteKeyValueStore final : public KeyValueStore
{
public:
    // What a write that has returned survives.
    enum class Durability
    {
        ProcessCrash, // the process being killed at any instant (no fsync per write)
        PowerLoss,    // also a power cut or kernel crash (one fsync per write)
    };

    // Opens or creates file (and its folders); a corrupt file is moved aside and a fresh store started.
    explicit SqliteKeyValueStore(std::filesystem::path file,
                                 Durability durability = Durability::ProcessCrash);
    // Closes the file, folding the write-ahead log back into it.
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    // The value under key with its type, or nothing when the key is absent (served from memory).
    std::optional<StoreValue> Read(std::string_view key) const override;
    // Commits value under key; false (and logged) when the file refused it, leaving the old value.
    bool Write(std::string_view key, StoreValue value) override;
    // Whether key holds a value of any type.
    bool HasKey(std::string_view key) const override;
    // Commits the removal of key; false (and logged) when the file refused it.
    bool DeleteKey(std::string_view key) override;
    // Commits the removal of every key; false (and logged) when the file refused it.
    bool DeleteAll() override;

    // False when the file could not be used at all and values live in memory for this run only.
    bool IsPersistent() const { return m_Persistent; }
    // The database file this store was opened on.
    const std::filesystem::path& File() const { return m_File; }

private:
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

    // Why opening failed, and whether the file itself is at fault (and so may be moved aside).
    struct OpenFailure
    {
        // Whether the file is damaged or foreign rather than busy or out of reach.
        bool fileIsBad;
        // What went wrong, for the log.
        std::string reason;
    };

    // Opens the file, moving a bad one aside once, and falls back to memory when the file is unusable.
    void Open(Durability durability);
    // Opens, checks and loads the file; nothing on success.
    std::optional<OpenFailure> OpenFile(Durability durability);
    // Checks the file's integrity and that it is empty or a store of ours, without writing to it.
    std::optional<OpenFailure> CheckFile();
    // Switches the file to write-ahead logging at the chosen durability.
    std::optional<OpenFailure> EnableWriteAheadLog(Durability durability);
    // Opens an in-memory database with the same schema, for when the file cannot be used.
    void OpenInMemory();
    // Opens a connection to location (a file name or ":memory:").
    std::optional<OpenFailure> Connect(const char* location);
    // Creates or checks the schema, prepares the statements and loads the read cache.
    std::optional<OpenFailure> PrepareContents();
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
    // Drops the statements, the connection and the cached values.
    void Close();
    // Runs a bound write statement to completion and resets it; false (logged) when it did not commit.
    bool Commit(sqlite3_stmt* statement, std::string_view action, std::string_view key);

    // The database file asked for.
    std::filesystem::path m_File;
    // False once the store fell back to memory.
    bool m_Persistent = true;
    // Every stored value, so reads never touch the database.
    MemoryKeyValueStore m_Cache;
    // The open connection.
    Connection m_Db;
    // Writes one key.
    Statement m_Upsert;
    // Deletes one key.
    Statement m_Delete;
    // Deletes every key.
    Statement m_DeleteAll;
};

} // namespace rk
