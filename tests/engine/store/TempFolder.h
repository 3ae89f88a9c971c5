#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it at the end.

#include <filesystem>

namespace rk::test
{

// Owns one temporary folder for the lifetime of a test.
class TempFolder
{
public:
    // Creates a uniquely named empty folder.
    TempFolder();
    // Removes the folder and its contents.
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's path.
    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

} // namespace rk::test
