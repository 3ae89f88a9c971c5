#pragma once
// A linked OpenGL program with cached uniform locations.

#include "engine/render/GlHeaders.h"
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <unordered_map>

namespace rk
{

// Owns one vertex + fragment program.
class ShaderProgram
{
public:
    // Compiles and links; null (with the driver's log) when either stage or the link fails.
    static std::unique_ptr<ShaderProgram> Create(const std::string& name, const char* vertexSource,
                                                 const char* fragmentSource);
    // Deletes the program.
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Makes the program current.
    void Use() const;
    // Sets a matrix uniform of the current program.
    void Set(const char* name, const glm::mat4& value) const;
    // Sets a vec4 uniform of the current program.
    void Set(const char* name, const glm::vec4& value) const;
    // Sets a vec3 uniform of the current program.
    void Set(const char* name, const glm::vec3& value) const;
    // Sets a vec2 uniform of the current program.
    void Set(const char* name, const glm::vec2& value) const;
    // Sets a float uniform of the current program.
    void Set(const char* name, float value) const;
    // Sets an int (or sampler unit) uniform of the current program.
    void Set(const char* name, int value) const;

private:
    // Takes over a linked program; Build makes one.
    explicit ShaderProgram(GLuint program) : m_Program(program) {}
    // Location of uniform `name`, asked of the driver once and cached.
    GLint Location(const char* name) const;

    // The linked program.
    GLuint m_Program;
    // Uniform locations asked for so far, -1 for unknown names.
    mutable std::unordered_map<std::string, GLint> m_Locations;
};

} // namespace rk
