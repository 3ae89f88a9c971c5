#include "engine/physics/LayerMatrix.h"

namespace rk
{

LayerMatrix::LayerMatrix()
{
    m_Collides.fill(~0u);
}

void LayerMatrix::SetIgnore(int a, int b, bool ignore)
{
    if (!Valid(a) || !Valid(b))
        return;
    if (ignore)
    {
        m_Collides[a] &= ~(1u << b);
        m_Collides[b] &= ~(1u << a);
    }
    else
    {
        m_Collides[a] |= 1u << b;
        m_Collides[b] |= 1u << a;
    }
}

bool LayerMatrix::Ignores(int a, int b) const
{
    // Objects on an invalid layer collide with everything rather than vanish from the simulation.
    if (!Valid(a) || !Valid(b))
        return false;
    return (m_Collides[a] & (1u << b)) == 0;
}

} // namespace rk
