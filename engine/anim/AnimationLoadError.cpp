/*
 * Builds the base class message first, before the file and path are moved into members.
 */
#include "engine/anim/AnimationLoadError.h"

namespace rk
{

AnimationLoadError::AnimationLoadError(std::string file, std::string jsonPath, const std::string& problem)
    : std::runtime_error(file + ": " + jsonPath + ": " + problem), m_File(std::move(file)),
      m_JsonPath(std::move(jsonPath))
{
}

} // namespace rk
