/*
 * Turns a pair of GLSL sources into a linked OpenGL program and uploads uniform values to it by
 * name. Creation compiles both stages, links them and logs the driver's message on failure, so an
 * object exists only for a program that linked. Each setter resolves its name through a shared
 * location cache and then writes to whichever program is current, so Use must come before Set.
 * Every call here needs a current GL context, the destructor included.
 */
#include "engine/render/ShaderProgram.h"

#include "engine/log/Log.h"

#include <glm/gtc/type_ptr.hpp>

#include <array>
#include <cstring>
#include <vector>

namespace rk
{
namespace
{

// The length GL reports counts the terminating zero. An empty log may report 0, so the buffer
// keeps at least one zeroed byte and the result is then an empty string.
std::string InfoLog(GLuint object, bool isProgram)
{
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

#ifdef __EMSCRIPTEN__
// WebGL 2 reads the same sources as GLSL ES 3.00: their desktop version line gives way to the ES one,
// with the precisions ES leaves to the program.
void SetSource(GLuint shader, const char* source)
{
    static constexpr const char* kEsHeader = "#version 300 es\n"
                                             "precision highp float;\n"
                                             "precision highp int;\n"
                                             "precision highp sampler2D;\n"
                                             "precision highp sampler2DShadow;\n";
    // The first line is dropped whatever it holds, so a source must open with its version line: a
    // blank line before it would leave a second #version after the header, which does not compile.
    // A source without a newline is passed whole.
    const char* body = std::strchr(source, '\n');
    const std::array<const char*, 2> parts{kEsHeader, body ? body + 1 : source};
    glShaderSource(shader, static_cast<GLsizei>(parts.size()), parts.data(), nullptr);
}
#else
void SetSource(GLuint shader, const char* source)
{
    glShaderSource(shader, 1, &source, nullptr);
}
#endif

// Returns 0 on failure, a name GL never gives to a real shader.
GLuint Compile(const std::string& name, GLenum stage, const char* source)
{
    const GLuint shader = glCreateShader(stage);
    SetSource(shader, source);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE)
    {
        RK_LOG_ERROR("Shader {} ({}): {}", name, stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                     InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::Create(const std::string& name, const char* vertexSource,
                                                     const char* fragmentSource)
{
    // Both stages are compiled before either is checked, so one run logs the errors of both.
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (vertex == 0 || fragment == 0)
    {
        // Deleting shader 0 is silently ignored, so the stage that failed needs no check.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; they go when the program does, on the
    // failure path too.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE)
    {
        RK_LOG_ERROR("Shader {} (link): {}", name, InfoLog(program, true));
        glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<ShaderProgram>(new ShaderProgram(program));
}

ShaderProgram::~ShaderProgram()
{
    glDeleteProgram(m_Program);
}

void ShaderProgram::Use() const
{
    glUseProgram(m_Program);
}

// A name the program lacks gives -1, which is cached as well; GL ignores writes to -1, so setting
// an unused uniform does nothing. Entries stay valid because the program is never relinked.
GLint ShaderProgram::Location(const char* name) const
{
    const auto found = m_Locations.find(name);
    if (found != m_Locations.end())
    {
        return found->second;
    }
    const GLint location = glGetUniformLocation(m_Program, name);
    m_Locations.emplace(name, location);
    return location;
}

void ShaderProgram::Set(const char* name, const glm::mat4& value) const
{
    // No transpose: glm stores matrices column by column, as GL expects.
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}

void ShaderProgram::Set(const char* name, const glm::vec4& value) const
{
    glUniform4fv(Location(name), 1, glm::value_ptr(value));
}

void ShaderProgram::Set(const char* name, const glm::vec3& value) const
{
    glUniform3fv(Location(name), 1, glm::value_ptr(value));
}

void ShaderProgram::Set(const char* name, const glm::vec2& value) const
{
    glUniform2fv(Location(name), 1, glm::value_ptr(value));
}

void ShaderProgram::Set(const char* name, float value) const
{
    glUniform1f(Location(name), value);
}

void ShaderProgram::Set(const char* name, int value) const
{
    // A sampler takes the texture unit's index, such as 2 for GL_TEXTURE2, not the enum.
    glUniform1i(Location(name), value);
}

} // namespace rk
