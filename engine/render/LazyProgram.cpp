#include "engine/render/LazyProgram.h"

namespace rk
{

LazyProgram::LazyProgram(std::string name, std::string vertexSource, std::string fragmentSource)
    : m_Name(std::move(name)), m_VertexSource(std::move(vertexSource)),
      m_FragmentSource(std::move(fragmentSource))
{
}

const ShaderProgram* LazyProgram::Get()
{
    if (!m_Tried)
    {
        // A failed build is not retried: the driver would refuse the same sources every frame.
        m_Tried = true;
        m_Program = ShaderProgram::Create(m_Name, m_VertexSource.c_str(), m_FragmentSource.c_str());
    }
    return m_Program.get();
}

} // namespace rk
