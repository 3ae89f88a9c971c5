#pragma once
// One process-wide table of library functions, loaded by the first caller that needs it.

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace rk
{

// Loads `Table` (through `Table::Load(const Table::Names&, std::string& error)`, null on failure) at the
// first Get and hands out the same table, or the same failure, after that. Any thread may ask. Tables are
// never unloaded: a library's exit handlers and a thread still inside one of its calls need its code.
template <class Table>
class SharedTable
{
public:
    using Names = typename Table::Names;

    explicit SharedTable(Names names) : m_Names(std::move(names)) {}

    // The table, or null with `error` saying which library or function is missing.
    const Table* Get(std::string& error)
    {
        std::lock_guard lock(m_Mutex);
        if (!m_Tried)
        {
            m_Current = Table::Load(m_Names, m_Error);
            m_Tried = true;
        }
        error = m_Error;
        return m_Current.get();
    }

    // Loads from `names` at the next Get (tests name a library that does not exist); a table handed out
    // before stays valid.
    void Use(Names names)
    {
        std::lock_guard lock(m_Mutex);
        if (m_Current)
            m_Retired.push_back(std::move(m_Current));
        m_Names = std::move(names);
        m_Tried = false;
        m_Error.clear();
    }

    // The names the next load uses.
    Names CurrentNames() const
    {
        std::lock_guard lock(m_Mutex);
        return m_Names;
    }

private:
    // Guards everything below.
    mutable std::mutex m_Mutex;
    // The libraries to open.
    Names m_Names;
    // Whether the current names were loaded (or failed to).
    bool m_Tried = false;
    // The loaded table; null before the first Get and after a failure.
    std::unique_ptr<Table> m_Current;
    // Why the last load failed.
    std::string m_Error;
    // Tables replaced by Use, kept for whoever still holds them.
    std::vector<std::unique_ptr<Table>> m_Retired;
};

} // namespace rk
