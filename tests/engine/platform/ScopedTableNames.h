#pragma once
// Points a process-wide library table at other libraries for one test, and back afterwards.

#include "engine/platform/SharedTable.h"

#include <utility>

namespace rk::test
{

// While it lives, `table` loads from `names`; the names before are loaded again once it is gone.
template <class Table>
class ScopedTableNames
{
public:
    ScopedTableNames(SharedTable<Table>& table, typename Table::Names names)
        : m_Table(table), m_Previous(table.CurrentNames())
    {
        m_Table.Use(std::move(names));
    }
    ~ScopedTableNames() { m_Table.Use(m_Previous); }
    ScopedTableNames(const ScopedTableNames&) = delete;
    ScopedTableNames& operator=(const ScopedTableNames&) = delete;

private:
    SharedTable<Table>& m_Table;
    typename Table::Names m_Previous;
};

} // namespace rk::test
