/*
 * Creates and deletes a test's own folder, and reads recorded lines back as text or JSON.
 */
#include "TemporaryFolder.h"

#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace services::testing
{

TemporaryFolder::TemporaryFolder()
{
    // A writable array, because mkdtemp replaces the X characters in place with the name it chose.
    char pattern[] = "/tmp/rk-analytics-test-XXXXXX";
    if (!::mkdtemp(pattern))
        throw std::runtime_error("no temporary folder");
    m_Path = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code error;
    std::filesystem::remove_all(m_Path, error);
}

std::vector<nlohmann::ordered_json> ParseLines(const std::vector<std::string>& lines)
{
    std::vector<nlohmann::ordered_json> parsed;
    // A line that is not valid JSON throws here and fails the test.
    for (const std::string& line : lines)
        parsed.push_back(nlohmann::ordered_json::parse(line));
    return parsed;
}

std::vector<std::string> ReadLines(const std::filesystem::path& file)
{
    std::vector<std::string> lines;
    // A file that cannot be opened gives an empty list, so callers should check the size.
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace services::testing
