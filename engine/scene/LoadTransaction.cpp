#include "engine/scene/LoadTransaction.h"

#include "engine/core/World.h"

namespace rk
{

LoadTransaction::LoadTransaction(World& world) : m_World(world)
{
    m_World.BeginLoadBatch();
}

LoadTransaction::~LoadTransaction()
{
    if (!m_Open)
        return;
    Abort();
    m_World.EndLoadBatch();
}

void LoadTransaction::Track(GameObject* object)
{
    m_Built.emplace_back(object);
}

void LoadTransaction::Commit()
{
    if (!m_Open)
        return;
    m_Open = false;
    m_Built.clear();
    m_World.EndLoadBatch();
}

void LoadTransaction::Abort()
{
    // Newest first, so a later root never outlives an earlier one it was parented under.
    for (auto it = m_Built.rbegin(); it != m_Built.rend(); ++it)
        m_World.DestroyImmediate(it->Get());
    m_Built.clear();
}

} // namespace rk
