#pragma once
// A fresh folder under /tmp for one test, deleted with the object.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace services::testing
{

// Holds a temporary folder for the length of a test.
class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

// Every line of `lines` parsed as JSON, keeping key order.
std::vector<nlohmann::ordered_json> ParseLines(const std::vector<std::string>& lines);
// The lines of a file.
std::vector<std::string> ReadLines(const std::filesystem::path& file);

} // namespace services::testing
