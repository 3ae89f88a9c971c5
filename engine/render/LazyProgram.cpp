#include "engine/render/LazyProgram.h"

namespace rk
{

LazyProgram::LazyProgram(std::string name, const char* vertexSource, const char* fragmentSource)
    : m_Name(std::move(name)), m_VertexSource(vertexSource), m_FragmentSource(fragmentSource)
{
}

const ShaderProgram* LazyProgram::Get()
{
    if (!m_Tried)
    {
        // A failed build is not retried: the driver would refuse the same sources every frame.
        m_Tried = true;
        m_Program = ShaderProgram::Create(m_Name, m_VertexSource, m_FragmentSource);
    }
    return m_Program.get();
}

} // namespace rk
