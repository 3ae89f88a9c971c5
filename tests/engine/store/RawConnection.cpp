/*
 * Wraps a raw SQLite handle so that tests can lock, alter or query a database file directly.
 */
#include "tests/engine/store/RawConnection.h"

#include <sqlite3.h>

namespace rk::test
{

RawConnection::RawConnection(const std::filesystem::path& file)
{
    sqlite3_open(file.c_str(), &m_Db);
}

RawConnection::~RawConnection()
{
    // Closing rolls back a transaction left open, which frees its locks.
    sqlite3_close(m_Db);
}

bool RawConnection::Exec(const std::string& sql)
{
    return sqlite3_exec(m_Db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string RawConnection::Text(const std::string& sql)
{
    std::string result;
    auto keepFirst = [](void* out, int, char** values, char**)
    {
        *static_cast<std::string*>(out) = values[0] ? values[0] : "";
        // Any non-zero result would make sqlite3_exec abort.
        return 0;
    };
    sqlite3_exec(m_Db, sql.c_str(), keepFirst, &result, nullptr);
    return result;
}

} // namespace rk::test
