#include "engine/store/SqliteKeyValueStore.h"

#include "engine/log/Log.h"

#include <sqlite3.h>

#include <bit>
#include <chrono>
#include <cstdio>
#include <ctime>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <string>
#include <type_traits>
#include <variant>
#endif

namespace rk
{

namespace
{

#ifdef __EMSCRIPTEN__
// In a browser the file lives in a memory file system mirrored to IndexedDB: a commit is durable only
// once the mirror is written, which the page's persistence hook queues (one write at a time).
void PersistCommit()
{
    EM_ASM({
        if (Module.rkPersist)
            Module.rkPersist();
    });
}

// The page is shown every value the file holds, as read at opening and as committed (kind -1: deleted),
// so that it can show or check saved progress without reading the database.
void ShowToPage(std::string_view key, const std::optional<StoreValue>& value)
{
    const std::string keyText(key);
    std::string text;
    if (value)
        text = std::visit(
            [](const auto& held)
            {
                if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::string>)
                    return held;
                else
                    return std::to_string(held);
            },
            *value);
    const int kind = value ? static_cast<int>(value->index()) : -1;
    EM_ASM(
        {
            if (Module.rkStoreValue)
                Module.rkStoreValue(UTF8ToString($0), $1, UTF8ToString($2));
        },
        keyText.c_str(), kind, text.c_str());
}

void ShowClearedToPage()
{
    EM_ASM({
        if (Module.rkStoreCleared)
            Module.rkStoreCleared();
    });
}
#else
// The file system itself holds the commit.
void PersistCommit() {}
// Only a page watches the values.
void ShowToPage(std::string_view, const std::optional<StoreValue>&) {}
void ShowClearedToPage() {}
#endif
// Marks our files, so a foreign SQLite database found under the store's name is not mistaken for ours.
constexpr std::int32_t kApplicationId = 0x524b4b56;

// Compared verbatim with the stored schema. The kind column is the StoreValue index (int, float,
// string). Floats are kept as their 32-bit pattern: SQLite stores a NaN REAL as NULL, and every float
// must come back bit for bit.
constexpr const char* kCreateTable =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value ANY NOT NULL, "
    "CHECK(kind = 2 AND typeof(value) = 'text' OR kind IN (0, 1) AND typeof(value) = 'integer' "
    "AND value BETWEEN -2147483648 AND 2147483647)) STRICT, WITHOUT ROWID";

// We are the only writer, so a lock held elsewhere is another program: opening waits a little for it,
// writes during play never wait (a refused write is kept and retried), closing waits longest.
constexpr int kOpenBusyTimeoutMs = 250;
constexpr int kCloseBusyTimeoutMs = 1000;
// A refused write is tried again no sooner than this.
constexpr std::chrono::seconds kRetryInterval{1};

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
    : m_File(std::move(file)), m_Durability(durability)
{
    Open();
}

SqliteKeyValueStore::~SqliteKeyValueStore()
{
    if (m_Db)
        sqlite3_busy_timeout(m_Db.get(), kCloseBusyTimeoutMs);
    if (HasUnsaved() && !Flush())
        RK_LOG_ERROR("Store {}: {} changed value(s) of this run could not be saved", m_File.string(),
                     m_Unsaved.size() + (m_ClearAllUnsaved ? 1 : 0));
    Disconnect();
}

std::optional<StoreValue> SqliteKeyValueStore::Read(std::string_view key) const
{
    return m_Cache.Read(key);
}

bool SqliteKeyValueStore::Write(std::string_view key, StoreValue value)
{
    m_Cache.Write(key, value);
    return Keep(key, std::move(value));
}

bool SqliteKeyValueStore::HasKey(std::string_view key) const
{
    return m_Cache.HasKey(key);
}

bool SqliteKeyValueStore::DeleteKey(std::string_view key)
{
    m_Cache.DeleteKey(key);
    return Keep(key, std::nullopt);
}

bool SqliteKeyValueStore::DeleteAll()
{
    m_Cache.DeleteAll();
    if (m_Mode == Mode::MemoryOnly)
        return true;
    m_Unsaved.clear();
    m_ClearAllUnsaved = true;
    return SaveUnlessHeld();
}

void SqliteKeyValueStore::BeginBatch()
{
    ++m_BatchDepth;
}

void SqliteKeyValueStore::EndBatch()
{
    if (m_BatchDepth > 0 && --m_BatchDepth == 0)
        SaveUnlessHeld();
}

void SqliteKeyValueStore::RetryUnsaved()
{
    if (HasUnsaved() && m_BatchDepth == 0 && Clock::now() >= m_NextRetry)
        Flush();
}

bool SqliteKeyValueStore::Flush()
{
    if (!HasUnsaved())
        return true;
    if (m_Mode == Mode::Reconnecting)
    {
        if (std::optional<OpenFailure> failure = OpenFile(false, 0))
        {
            Disconnect();
            return Refused(failure->reason);
        }
        m_Mode = Mode::Connected;
    }
    if (std::optional<std::string> reason = CommitUnsaved())
        return Refused(*reason);
    if (m_RefusalReported)
        RK_LOG_INFO("Store {}: the values kept in memory are saved now", m_File.string());
    m_RefusalReported = false;
    return true;
}

bool SqliteKeyValueStore::Keep(std::string_view key, std::optional<StoreValue> value)
{
    // Nothing of the file was read, so writing would replace the player's data with this run's.
    if (m_Mode == Mode::MemoryOnly)
        return true;
    if (const auto found = m_Unsaved.find(key); found != m_Unsaved.end())
        found->second = std::move(value);
    else
        m_Unsaved.emplace(std::string(key), std::move(value));
    return SaveUnlessHeld();
}

bool SqliteKeyValueStore::SaveUnlessHeld()
{
    // While refusals go on, every write would meet the same lock: the retry is left to its time.
    if (m_BatchDepth > 0 || (m_RefusalReported && Clock::now() < m_NextRetry))
        return false;
    return Flush();
}

std::optional<std::string> SqliteKeyValueStore::CommitUnsaved()
{
    bool applied = Step(m_Begin.get());
    if (applied && m_ClearAllUnsaved)
        applied = Step(m_DeleteAll.get());
    for (auto change = m_Unsaved.begin(); applied && change != m_Unsaved.end(); ++change)
    {
        if (change->second)
        {
            BindText(m_Upsert.get(), 1, change->first);
            BindValue(m_Upsert.get(), 2, *change->second);
            applied = Step(m_Upsert.get());
        }
        else
        {
            BindText(m_Delete.get(), 1, change->first);
            applied = Step(m_Delete.get());
        }
    }
    if (applied)
        applied = Step(m_Commit.get());
    if (!applied)
    {
        std::string reason = sqlite3_errmsg(m_Db.get());
        // All or none: a half-applied transaction is rolled back and every change waits together.
        if (!sqlite3_get_autocommit(m_Db.get()))
            sqlite3_exec(m_Db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        return reason;
    }
    if (m_ClearAllUnsaved)
        ShowClearedToPage();
    for (const auto& [key, value] : m_Unsaved)
        ShowToPage(key, value);
    m_Unsaved.clear();
    m_ClearAllUnsaved = false;
    PersistCommit();
    return std::nullopt;
}

bool SqliteKeyValueStore::Step(sqlite3_stmt* statement)
{
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    return code == SQLITE_DONE;
}

bool SqliteKeyValueStore::Refused(const std::string& reason)
{
    m_NextRetry = Clock::now() + kRetryInterval;
    if (!m_RefusalReported)
        RK_LOG_WARN("Store {} refused a write ({}); the run goes on with the values kept in memory and "
                    "saves them once the file takes them",
                    m_File.string(), reason);
    m_RefusalReported = true;
    return false;
}

void SqliteKeyValueStore::Open()
{
    std::optional<OpenFailure> failure = OpenFile(true, kOpenBusyTimeoutMs);
    if (failure && failure->fileIsBad)
    {
        Disconnect();
        m_Cache.DeleteAll();
        if (std::optional<std::filesystem::path> aside = MoveAside())
        {
            RK_LOG_WARN("Store {} was unreadable ({}); moved it to {} and started a fresh store",
                        m_File.string(), failure->reason, aside->string());
            failure = OpenFile(true, kOpenBusyTimeoutMs);
        }
    }
    if (!failure)
    {
        sqlite3_busy_timeout(m_Db.get(), 0);
        return;
    }
    Disconnect();
    m_Cache.DeleteAll();
    if (!failure->fileIsBad && LoadReadOnly())
    {
        m_Mode = Mode::Reconnecting;
        Refused(failure->reason);
        return;
    }
    m_Mode = Mode::MemoryOnly;
    RK_LOG_ERROR("Store {} cannot be used ({}); values are kept in memory for this run only", m_File.string(),
                 failure->reason);
}

std::optional<SqliteKeyValueStore::OpenFailure> SqliteKeyValueStore::OpenFile(bool loadCache,
                                                                              int busyTimeoutMs)
{
    if (m_File.has_parent_path())
    {
        std::error_code error;
        std::filesystem::create_directories(m_File.parent_path(), error);
        if (error)
            return OpenFailure{false, "cannot create its folder: " + error.message()};
    }
    if (auto failure = Connect(m_File.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, busyTimeoutMs))
        return failure;
    // Checked before anything is written, so a file that is not ours is moved aside exactly as found.
    if (auto failure = CheckFile())
        return failure;
    if (auto failure = EnableWriteAheadLog())
        return failure;
    if (auto failure = CreateSchemaIfEmpty())
        return failure;
    if (auto failure = PrepareStatements())
        return failure;
    return loadCache ? LoadCache() : std::nullopt;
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

std::optional<SqliteKeyValueStore::OpenFailure> SqliteKeyValueStore::EnableWriteAheadLog()
{
    QueryResult mode = QueryFirst(m_Db.get(), "PRAGMA journal_mode=WAL");
    if (mode.code != SQLITE_OK)
        return FailureOf(mode.code);
    if (mode.text != "wal")
        return OpenFailure{false, "write-ahead logging refused (journal mode " + mode.text + ")"};
    if (sqlite3_db_readonly(m_Db.get(), "main") == 1)
        return OpenFailure{false, "the file is read-only"};
    // In WAL mode NORMAL leaves a commit in the log without an fsync: safe against the process dying,
    // while FULL also syncs the log on every commit to survive a power cut.
    const char* sync =
        m_Durability == Durability::PowerLoss ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
    return Execute(sync);
}

bool SqliteKeyValueStore::LoadReadOnly()
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(m_File, error))
        return false;
    // Read-only still needs the log's index beside the file; an immutable read needs nothing but the file,
    // which after a clean close holds everything.
    const std::string uri = "file:" + m_File.string();
    for (const std::string& location : {uri + "?mode=ro", uri + "?immutable=1"})
    {
        const bool loaded =
            !Connect(location, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, kOpenBusyTimeoutMs) && !CheckFile() &&
            QueryFirst(m_Db.get(), "SELECT count(*) FROM sqlite_schema").text != "0" && !LoadCache();
        Disconnect();
        if (loaded)
            return true;
        m_Cache.DeleteAll();
    }
    return false;
}

std::optional<SqliteKeyValueStore::OpenFailure> SqliteKeyValueStore::Connect(const std::string& location,
                                                                             int flags, int busyTimeoutMs)
{
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(location.c_str(), &db, flags, nullptr);
    // A handle comes back even when opening fails, and it carries the message.
    m_Db.reset(db);
    if (code != SQLITE_OK)
        return FailureOf(code);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    return std::nullopt;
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
        {&m_Begin, "BEGIN IMMEDIATE"},
        {&m_Commit, "COMMIT"},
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
        std::string key = ColumnText(raw, 0);
        ShowToPage(key, value);
        m_Cache.Write(std::move(key), std::move(*value));
    }
    return code == SQLITE_DONE ? std::nullopt : std::optional(FailureOf(code));
}

SqliteKeyValueStore::OpenFailure SqliteKeyValueStore::FailureOf(int code) const
{
    const int primary = code & 0xff;
    // A file we cannot even open is as useless as a damaged one; a busy or full one is not its fault.
    std::error_code error;
    const bool fileIsBad = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ||
                           (primary == SQLITE_CANTOPEN && std::filesystem::is_directory(m_File, error));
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

void SqliteKeyValueStore::Disconnect()
{
    m_Upsert.reset();
    m_Delete.reset();
    m_DeleteAll.reset();
    m_Begin.reset();
    m_Commit.reset();
    m_Db.reset();
}

} // namespace rk
