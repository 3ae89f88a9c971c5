#pragma once
// One load as a unit: objects built inside it wake together on Commit, or vanish unwoken if it fails.

#include "engine/core/Ref.h"

#include <vector>

namespace rk
{

class GameObject;
class World;

// Opens a load batch on construction; without Commit the destructor destroys what was built.
class LoadTransaction
{
public:
    // Starts a load batch in `world`.
    explicit LoadTransaction(World& world);
    // Destroys every tracked object unless committed, then closes the batch.
    ~LoadTransaction();
    LoadTransaction(const LoadTransaction&) = delete;
    LoadTransaction& operator=(const LoadTransaction&) = delete;

    // Remembers a top-level object of this load (its children go with it).
    void Track(GameObject* object);
    // Keeps the objects and wakes them in execution order.
    void Commit();
    // Destroys the objects now, before they ever woke; the batch stays open until destruction.
    void Abort();

private:
    // The world the objects live in.
    World& m_World;
    // Top-level objects built by this load.
    std::vector<Ref<GameObject>> m_Built;
    // False once committed or aborted.
    bool m_Open = true;
};

} // namespace rk
