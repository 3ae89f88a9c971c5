#pragma once
// The one error a failed scene, prefab or asset load reports: the file, the JSON path, what was wrong.

#include <stdexcept>
#include <string>

namespace rk
{

// Thrown when a document cannot be loaded; what() reads "file: /json/path: message".
class SceneError : public std::runtime_error
{
public:
    // An error at `jsonPath` (a JSON pointer, "" for the document itself) of `file`.
    SceneError(std::string file, std::string jsonPath, std::string message);

    // The file the error is in.
    const std::string& file() const { return m_File; }
    // JSON pointer to the offending value.
    const std::string& jsonPath() const { return m_JsonPath; }
    // The message without file and path.
    const std::string& message() const { return m_Message; }

private:
    // The file the error is in.
    std::string m_File;
    // JSON pointer to the offending value.
    std::string m_JsonPath;
    // The message without file and path.
    std::string m_Message;
};

} // namespace rk
