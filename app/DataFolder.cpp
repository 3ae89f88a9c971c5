/*
 * Takes a folder for one run and holds an flock on a file inside it. Open and OpenTemporary make
 * the folder and hand it to Lock; Release undoes this from the destructor and from move
 * assignment. The descriptor and the duty to delete move together from object to object.
 */
#include "app/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace
{

// Lives inside the folder, so the lock follows the folder whatever path names it.
constexpr const char* kLockFileName = "relaykick.lock";

} // namespace

DataFolder::Opening DataFolder::Open(const std::filesystem::path& path)
{
    std::error_code error;
    if (std::filesystem::exists(path, error) && !std::filesystem::is_directory(path, error))
        return {std::nullopt, Failure::Unusable,
                "cannot use the data folder " + path.string() + ": it is a file"};
    std::filesystem::create_directories(path, error);
    if (error)
        return {std::nullopt, Failure::Unusable,
                "cannot create the data folder " + path.string() + ": " + error.message()};
    return Lock(path, false);
}

DataFolder::Opening DataFolder::OpenTemporary()
{
    // mkdtemp writes the generated name over the X's, so `pattern` names the real folder
    // afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "relaykick-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        return {std::nullopt, Failure::Unusable,
                "cannot create a temporary data folder: " + std::string(std::strerror(errno))};
    return Lock(pattern, true);
}

DataFolder::Opening DataFolder::Lock(const std::filesystem::path& path, bool temporary)
{
    // O_CLOEXEC keeps the descriptor out of programs this process starts, which could otherwise
    // hold the lock after Release.
    const int file = ::open((path / kLockFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A read-only folder cannot hold the lock, but then no instance can write the store in it either.
    if (file >= 0 && ::flock(file, LOCK_EX | LOCK_NB) != 0)
    {
        ::close(file);
        return {std::nullopt, Failure::InUse,
                "the data folder " + path.string() + " is in use by another relaykick"};
    }
    return {DataFolder(path, file, temporary), Failure::Unusable, {}};
}

DataFolder::DataFolder(std::filesystem::path path, int lockFile, bool temporary)
    : m_Path(std::move(path)), m_LockFile(lockFile), m_Temporary(temporary)
{
}

// The member defaults make this object empty, so the Release inside the assignment has nothing to
// undo.
DataFolder::DataFolder(DataFolder&& other) noexcept
{
    *this = std::move(other);
}

DataFolder& DataFolder::operator=(DataFolder&& other) noexcept
{
    if (this == &other)
        return *this;
    Release();
    m_Path = std::move(other.m_Path);
    m_LockFile = other.m_LockFile;
    m_Temporary = other.m_Temporary;
    // Without this, the destructor of `other` would drop the lock and delete a temporary folder
    // now held here.
    other.m_LockFile = -1;
    other.m_Temporary = false;
    return *this;
}

DataFolder::~DataFolder()
{
    Release();
}

void DataFolder::Release()
{
    // Closing the descriptor drops the flock.
    if (m_LockFile >= 0)
        ::close(m_LockFile);
    m_LockFile = -1;
    if (m_Temporary)
    {
        // Release runs in the destructor, so a failed deletion goes into `error` instead of being
        // thrown.
        std::error_code error;
        std::filesystem::remove_all(m_Path, error);
    }
    m_Temporary = false;
}
