#pragma once
// The failure raised when an animation asset file cannot be read: it names the file and the JSON path.

#include <stdexcept>
#include <string>

namespace rk
{

// A bad clip, controller or skin file; what() reads "<file>: <json path>: <problem>".
class AnimationLoadError : public std::runtime_error
{
public:
    // An error at `jsonPath` (a JSON pointer, "/" for the document) of `file`.
    AnimationLoadError(std::string file, std::string jsonPath, const std::string& problem);

    // The file that failed.
    const std::string& file() const { return m_File; }
    // Where in the document it failed.
    const std::string& jsonPath() const { return m_JsonPath; }

private:
    std::string m_File;
    std::string m_JsonPath;
};

} // namespace rk
