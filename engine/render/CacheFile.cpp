#include "engine/render/CacheFile.h"

#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace rk
{

bool CacheFile::Write(const std::filesystem::path& path, const std::function<void(std::ostream&)>& fill)
{
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    // A process of its own name aside: two starts writing at once never mix their bytes.
    const std::filesystem::path partial = path.string() + "." + std::to_string(getpid()) + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        fill(out);
        if (!out.flush())
        {
            std::filesystem::remove(partial, error);
            return false;
        }
    }
    std::error_code renamed;
    std::filesystem::rename(partial, path, renamed);
    if (renamed)
        std::filesystem::remove(partial, error);
    return !renamed;
}

} // namespace rk
