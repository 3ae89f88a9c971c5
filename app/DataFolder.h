#pragma once
// The folder a run keeps its store in: created, checked and locked for the length of the run.

#include <filesystem>
#include <optional>
#include <string>

// One run's data folder. The lock keeps a second instance from writing the same store; a temporary folder
// is deleted with this object.
class DataFolder
{
public:
    // Why a folder could not be taken.
    enum class Failure
    {
        Unusable, // not a folder, or cannot be created
        InUse,    // another instance holds its lock
    };
    // A folder, or why there is none.
    struct Opening;

    // Creates `path` when missing, then locks it.
    static Opening Open(const std::filesystem::path& path);
    // A fresh folder under the system's temporary folder.
    static Opening OpenTemporary();

    DataFolder(DataFolder&& other) noexcept;
    // Releases this folder, then takes over `other`'s.
    DataFolder& operator=(DataFolder&& other) noexcept;
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    // Releases the lock; removes a temporary folder.
    ~DataFolder();

    // The folder.
    const std::filesystem::path& Path() const { return m_Path; }
    // Whether the folder is deleted at the end of the run.
    bool IsTemporary() const { return m_Temporary; }

private:
    // Takes `path`, whose lock file is open as `lockFile` (-1 when the folder cannot hold one).
    DataFolder(std::filesystem::path path, int lockFile, bool temporary);
    // Locks an existing folder.
    static Opening Lock(const std::filesystem::path& path, bool temporary);
    // Unlocks, and deletes a temporary folder.
    void Release();

    // The folder.
    std::filesystem::path m_Path;
    // The locked file inside it, or -1.
    int m_LockFile = -1;
    // Whether to delete the folder at the end.
    bool m_Temporary = false;
};

struct DataFolder::Opening
{
    // The folder, when it could be taken.
    std::optional<DataFolder> folder;
    // What went wrong otherwise.
    Failure failure = Failure::Unusable;
    // One line naming the folder and why.
    std::string problem;
};
