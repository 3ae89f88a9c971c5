#include "engine/store/SqliteKeyValueStore.h"

#include "engine/log/Log.h"

#include <sqlite3.h>

#include <bit>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace rk
{

namespace
{
// Marks our files, so a foreign SQLite database found under the store's name is not mistaken for ours.
constexpr std::int32_t kApplicationId = 0x524b4b56;

// Compared verbatim with the stored schema. The kind column is the StoreValue index (int, float,
// string). Floats are kept as their 32-bit pattern: SQLite stores a NaN REAL as NULL, and every float
// must come back bit for bit.
constexpr const char* kCreateTable =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value ANY NOT NULL, "
    "CHECK(kind = 2 AND typeof(value) = 'text' OR kind IN (0, 1) AND typeof(value) = 'integer' "
    "AND value BETWEEN -2147483648 AND 2147483647)) STRICT, WITHOUT ROWID";

// We are the only writer, so a lock held elsewhere means a second instance; waiting long helps nobody.
constexpr int kBusyTimeoutMs = 250;

constexpr int kIntKind = 0;
constexpr int kFloatKind = 1;
constexpr int kStringKind = 2;

// The first column of the first row a statement yields, as text, with the result code.
struct QueryResult
{
    int code;
    std::string text;
};

QueryResult QueryFirst(sqlite3* db, const char* sql)
{
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    if (code != SQLITE_OK)
        return {code, {}};
    QueryResult result{SQLITE_OK, {}};
    code = sqlite3_step(raw);
    if (code == SQLITE_ROW)
    {
        const unsigned char* text = sqlite3_column_text(raw, 0);
        if (text)
            result.text.assign(reinterpret_cast<const char*>(text), sqlite3_column_bytes(raw, 0));
    }
    else if (code != SQLITE_DONE)
        result.code = code;
    sqlite3_finalize(raw);
    return result;
}

// An empty view may carry a null pointer, which SQLite would bind as NULL rather than as "".
void BindText(sqlite3_stmt* statement, int index, std::string_view text)
{
    sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                        SQLITE_UTF8);
}

void BindValue(sqlite3_stmt* statement, int kindIndex, const StoreValue& value)
{
    sqlite3_bind_int(statement, kindIndex, static_cast<int>(value.index()));
    if (const auto* integer = std::get_if<std::int32_t>(&value))
        sqlite3_bind_int(statement, kindIndex + 1, *integer);
    else if (const auto* real = std::get_if<float>(&value))
        sqlite3_bind_int(statement, kindIndex + 1, std::bit_cast<std::int32_t>(*real));
    else
        BindText(statement, kindIndex + 1, std::get<std::string>(value));
}

std::string ColumnText(sqlite3_stmt* statement, int index)
{
    const unsigned char* text = sqlite3_column_text(statement, index);
    return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(statement, index))
                : std::string();
}

std::optional<StoreValue> ColumnValue(sqlite3_stmt* statement, int kindIndex)
{
    const int valueIndex = kindIndex + 1;
    switch (sqlite3_column_int(statement, kindIndex))
    {
    case kIntKind:
        return StoreValue(static_cast<std::int32_t>(sqlite3_column_int(statement, valueIndex)));
    case kFloatKind:
        return StoreValue(
            std::bit_cast<float>(static_cast<std::int32_t>(sqlite3_column_int(statement, valueIndex))));
    case kStringKind:
        return StoreValue(ColumnText(statement, valueIndex));
    default:
        return std::nullopt;
    }
}

// UTC with milliseconds, so two files moved aside in one run keep distinct names.
std::string Timestamp()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &utc);
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, ".%03dZ", static_cast<int>(millis));
    return std::string(text, length) + suffix;
}
} // namespace

void SqliteKeyValueStore::ConnectionCloser::operator()(sqlite3* db) const
{
    sqlite3_close_v2(db);
}

void SqliteKeyValueStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const
{
    sqlite3_finalize(statement);
}

SqliteKeyValueStore::SqliteKeyValueStore(std::filesystem::path file, Durability durability)
    : m_File(std::move(file))
{
    Open(durability);
}

SqliteKeyValueStore::~SqliteKeyValueStore()
{
    Close();
}

std::optional<StoreValue> SqliteKeyValueStore::Read(std::string_view key) const
{
    return m_Cache.Read(key);
}

bool SqliteKeyValueStore::Write(std::string_view key, StoreValue value)
{
    BindText(m_Upsert.get(), 1, key);
    BindValue(m_Upsert.get(), 2, value);
    // The cache follows only a committed write, so it never shows what the file does not hold.
    return Commit(m_Upsert.get(), "store", key) && m_Cache.Write(key, std::move(value));
}

bool SqliteKeyValueStore::HasKey(std::string_view key) const
{
    return m_Cache.HasKey(key);
}

bool SqliteKeyValueStore::DeleteKey(std::string_view key)
{
    BindText(m_Delete.get(), 1, key);
    return Commit(m_Delete.get(), "delete", key) && m_Cache.DeleteKey(key);
}

bool SqliteKeyValueStore::DeleteAll()
{
    return Commit(m_DeleteAll.get(), "delete every key", "") && m_Cache.DeleteAll();
}

void SqliteKeyValueStore::Open(Durability durability)
{
    std::optional<OpenFailure> failure = OpenFile(durability);
    if (failure && failure->fileIsBad)
    {
        Close();
        if (std::optional<std::filesystem::path> aside = MoveAside())
        {
            RK_LOG_WARN("Store {} was unreadable ({}); moved it to {} and started a fresh store",
                        m_File.string(), failure->reason, aside->string());
            failure = OpenFile(durability);
        }
    }
    if (failure)
    {
        RK_LOG_ERROR("Store {} cannot be used ({}); values are kept in memory for this run only",
                     m_File.string(), failure->reason);
        Close();
        OpenInMemory();
    }
}

std::optional<SqliteKeyValueStore::OpenFailure> SqliteKeyValueStore::OpenFile(Durability durability)
{
    if (m_File.has_parent_path())
    {
        std::error_code error;
        std::filesystem::create_directories(m_File.parent_path(), error);
        if (error)
            return OpenFailure{false, "cannot create its folder: " + error.message()};
    }
    if (auto failure = Connect(m_File.c_str()))
        return failure;
    // Checked before anything is written, so a file that is not ours is moved aside exactly as found.
    if (auto failure = CheckFile())
        return failure;
    if (auto failure = EnableWriteAheadLog(durability))
        return failure;
    return PrepareContents();
}

std::optional<SqliteKeyValueStore::OpenFailure> SqliteKeyValueStore::CheckFile()
{
    // The first statement that reads the file, so a file that is no database fails here.
    QueryResult check = QueryFirst(m_Db.get(), "PRAGMA quick_check");
    if (check.code != SQLITE_OK)
        return FailureOf(check.code);
    if (check.text != "ok")
        return OpenFailure{true, "integrity check failed: " + check.text};
    QueryResult schema = QueryFirst(m_Db.get(), "SELECT group_concat(sql, ';') FROM sqlite_schema");
    QueryResult id = QueryFirst(m_Db.get(), "PRAGMA application_id");
    if (schema.code != SQLITE_OK || id.code != SQLITE_OK)
        return FailureOf(schema.code != SQLITE_OK ? schema.code : id.code);
    const bool empty = schema.text.empty();
    if (!empty && (schema.text != kCreateTable || id.text != std::to_string(kApplicationId)))
        return OpenFailure{true, "not a store of this game"};
    return std::nullopt;
}

std::optional<SqliteKeyValueStore::OpenFailure>
SqliteKeyValueStore::EnableWriteAheadLog(Durability durability)
{
    QueryResult mode = QueryFirst(m_Db.get(), "PRAGMA journal_mode=WAL");
    if (mode.code != SQLITE_OK)
        return FailureOf(mode.code);
    if (mode.text != "wal")
        return OpenFailure{false, "write-ahead logging refused (journal mode " + mode.text + ")"};
    // In WAL mode NORMAL leaves a commit in the log without an fsync: safe against the process dying,
    // while FULL also syncs the log on every commit to survive a power cut.
    const char* sync =
        durability == Durability::PowerLoss ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
    return Execute(sync);
}

void SqliteKeyValueStore::OpenInMemory()
{
    m_Persistent = false;
    std::optional<OpenFailure> failure = Connect(":memory:");
    if (!failure)
        failure = PrepareContents();
    // Only exhausted memory stops an in-memory database; there is no lesser store left to fall back to.
    if (failure)
        throw std::runtime_error("in-memory store failed: " + failure->reason);
}

std::optional<SqliteKeyValueStore::OpenFailure> SqliteKeyValueStore::Connect(const char* location)
{
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(location, &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // A handle comes back even when opening fails, and it carries the message.
    m_Db.reset(db);
    if (code != SQLITE_OK)
        return FailureOf(code);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return std::nullopt;
}

std::optional<SqliteKeyValueStore::OpenFailure> SqliteKeyValueStore::PrepareContents()
{
    if (auto failure = CreateSchemaIfEmpty())
        return failure;
    if (auto failure = PrepareStatements())
        return failure;
    return LoadCache();
}

std::optional<SqliteKeyValueStore::OpenFailure> SqliteKeyValueStore::CreateSchemaIfEmpty()
{
    QueryResult schema = QueryFirst(m_Db.get(), "SELECT count(*) FROM sqlite_schema");
    if (schema.code != SQLITE_OK)
        return FailureOf(schema.code);
    if (schema.text != "0")
        return std::nullopt;
    const std::string create = std::string("BEGIN; ") + kCreateTable +
                               "; PRAGMA application_id=" + std::to_string(kApplicationId) + "; COMMIT;";
    return Execute(create.c_str());
}

std::optional<SqliteKeyValueStore::OpenFailure> SqliteKeyValueStore::PrepareStatements()
{
    const std::pair<Statement*, const char*> statements[] = {
        {&m_Upsert, "INSERT INTO kv(key, kind, value) VALUES(?1, ?2, ?3) "
                    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&m_Delete, "DELETE FROM kv WHERE key = ?1"},
        {&m_DeleteAll, "DELETE FROM kv"},
    };
    for (const auto& [statement, sql] : statements)
    {
        sqlite3_stmt* raw = nullptr;
        const int code = sqlite3_prepare_v3(m_Db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement->reset(raw);
        if (code != SQLITE_OK)
            return FailureOf(code);
    }
    return std::nullopt;
}

std::optional<SqliteKeyValueStore::OpenFailure> SqliteKeyValueStore::LoadCache()
{
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(m_Db.get(), "SELECT key, kind, value FROM kv", -1, &raw, nullptr);
    Statement select(raw);
    if (code != SQLITE_OK)
        return FailureOf(code);
    while ((code = sqlite3_step(raw)) == SQLITE_ROW)
    {
        std::optional<StoreValue> value = ColumnValue(raw, 1);
        if (!value)
            return OpenFailure{true, "a row of unknown type"};
        m_Cache.Write(ColumnText(raw, 0), std::move(*value));
    }
    return code == SQLITE_DONE ? std::nullopt : std::optional(FailureOf(code));
}

SqliteKeyValueStore::OpenFailure SqliteKeyValueStore::FailureOf(int code) const
{
    const int primary = code & 0xff;
    // A file we cannot even open is as useless as a damaged one; a busy or full one is not its fault.
    std::error_code error;
    const bool fileIsBad = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ||
                           (primary == SQLITE_CANTOPEN && std::filesystem::exists(m_File, error));
    return {fileIsBad, m_Db ? sqlite3_errmsg(m_Db.get()) : sqlite3_errstr(code)};
}

std::optional<SqliteKeyValueStore::OpenFailure> SqliteKeyValueStore::Execute(const char* sql) const
{
    const int code = sqlite3_exec(m_Db.get(), sql, nullptr, nullptr, nullptr);
    return code == SQLITE_OK ? std::nullopt : std::optional(FailureOf(code));
}

std::optional<std::filesystem::path> SqliteKeyValueStore::MoveAside() const
{
    const std::string base = m_File.string() + ".corrupt-" + Timestamp();
    std::filesystem::path aside = base;
    std::error_code error;
    // Never overwrite an earlier bad file: each one may be needed to find out what went wrong.
    for (int copy = 2; std::filesystem::exists(aside, error); ++copy)
        aside = base + "-" + std::to_string(copy);
    std::filesystem::rename(m_File, aside, error);
    if (error)
        return std::nullopt;
    // A log or journal left beside the bad file would be replayed into the fresh one; keep them with it.
    for (const char* companion : {"-wal", "-shm", "-journal"})
    {
        std::filesystem::path from = m_File;
        std::filesystem::path to = aside;
        std::filesystem::rename(from += companion, to += companion, error);
    }
    return aside;
}

void SqliteKeyValueStore::Close()
{
    m_Upsert.reset();
    m_Delete.reset();
    m_DeleteAll.reset();
    m_Db.reset();
    m_Cache.DeleteAll();
}

bool SqliteKeyValueStore::Commit(sqlite3_stmt* statement, std::string_view action, std::string_view key)
{
    // Outside a transaction each statement is its own commit, done when step reports completion.
    const int code = sqlite3_step(statement);
    if (code == SQLITE_DONE)
    {
        sqlite3_reset(statement);
        return true;
    }
    RK_LOG_ERROR("Store {} could not {} '{}': {}", m_File.string(), action, key, sqlite3_errmsg(m_Db.get()));
    sqlite3_reset(statement);
    return false;
}

} // namespace rk
