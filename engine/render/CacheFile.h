#pragma once
// Files the engine keeps in a cache folder to skip work on the next start (baked font, painted sprites).

#include <filesystem>
#include <functional>
#include <istream>
#include <ostream>
#include <type_traits>

namespace rk
{

// Plain values in the machine's own layout (a cache never leaves the machine that wrote it), and whole-file
// writes that a reader never sees half done.
class CacheFile
{
public:
    // Writes `fill`'s output to `path`, creating its folder: written aside and renamed into place. False
    // when any of it fails (nothing is left behind then).
    static bool Write(const std::filesystem::path& path, const std::function<void(std::ostream&)>& fill);

    // Writes `value`'s bytes.
    template <class T>
    static void Put(std::ostream& out, const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        out.write(reinterpret_cast<const char*>(&value), sizeof(T));
    }

    // Reads `value`'s bytes; false at the end of the file.
    template <class T>
    static bool Get(std::istream& in, T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        return static_cast<bool>(in.read(reinterpret_cast<char*>(&value), sizeof(T)));
    }
};

} // namespace rk
