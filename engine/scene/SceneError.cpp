/*
 * Composes the text of a load error and keeps its parts for separate reading.
 */
#include "engine/scene/SceneError.h"

namespace rk
{

namespace
{

std::string Compose(const std::string& file, const std::string& jsonPath, const std::string& message)
{
    std::string text = file + ": ";
    if (!jsonPath.empty())
        text += jsonPath + ": ";
    return text + message;
}

} // namespace

// The base is built first, so Compose sees the strings before they are moved from.
SceneError::SceneError(std::string file, std::string jsonPath, std::string message)
    : std::runtime_error(Compose(file, jsonPath, message)), m_File(std::move(file)),
      m_JsonPath(std::move(jsonPath)), m_Message(std::move(message))
{
}

} // namespace rk
