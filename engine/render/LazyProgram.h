#pragma once
// A shader program built the first time a frame draws with it.

#include "engine/render/ShaderProgram.h"

#include <memory>
#include <string>

namespace rk
{

// Holds a program's sources until it is first needed, so a start whose frames draw no 3D scene compiles
// no 3D shaders. A program that fails to build is tried once (the driver's log is written then).
class LazyProgram
{
public:
    // Keeps the sources.
    LazyProgram(std::string name, std::string vertexSource, std::string fragmentSource);

    // The linked program, built on the first call; null when it does not build.
    const ShaderProgram* Get();
    // Whether a linked program is held.
    bool IsBuilt() const { return m_Program != nullptr; }

private:
    // Name in the driver's error log.
    std::string m_Name;
    // Vertex stage source.
    std::string m_VertexSource;
    // Fragment stage source.
    std::string m_FragmentSource;
    // The program once built.
    std::unique_ptr<ShaderProgram> m_Program;
    // Whether building was tried.
    bool m_Tried = false;
};

} // namespace rk
