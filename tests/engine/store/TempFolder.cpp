/*
 * Creates a uniquely named folder through mkdtemp and deletes its whole tree on destruction.
 */
#include "tests/engine/store/TempFolder.h"

#include <stdexcept>
#include <stdlib.h>

namespace rk::test
{

TempFolder::TempFolder()
{
    // mkdtemp overwrites the X characters in place, so it needs a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "rk-store-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_Path = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
}

} // namespace rk::test
