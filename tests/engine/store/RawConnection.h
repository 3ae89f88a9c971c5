#pragma once
// A second, independent SQLite connection to a store's file, as another process would hold one.

#include <filesystem>
#include <string>

struct sqlite3;

namespace rk::test
{

// Opens its own connection to a database file, bypassing the store.
class RawConnection
{
public:
    // Opens (or creates) file.
    explicit RawConnection(const std::filesystem::path& file);
    // Closes the connection, releasing any lock it holds.
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // Runs sql; true when it succeeded.
    bool Exec(const std::string& sql);
    // The first column of the first row sql yields, as text ("" when there is none).
    std::string Text(const std::string& sql);

private:
    sqlite3* m_Db = nullptr;
};

} // namespace rk::test
