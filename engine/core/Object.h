#pragma once
// Base of everything that lives in a world and can be destroyed: game objects and components.

#include <cstdint>
#include <memory>

namespace rk
{

// Shared liveness cell: weak handles keep it and read `alive` to learn whether their target still exists.
struct ObjectHandle
{
    // False from the moment the object is destroyed.
    bool alive = true;
};

// An engine object with a liveness handle shared by every `Ref` that points to it.
class Object
{
public:
    // Creates a live object with a fresh handle.
    Object();
    // Marks the handle dead so that every `Ref` to this object reads null.
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The liveness cell shared with weak references.
    const std::shared_ptr<ObjectHandle>& Handle() const { return m_Handle; }
    // Process-unique id, increasing in creation order.
    std::uint64_t InstanceId() const { return m_InstanceId; }
    // Whether Destroy was requested (the object may still exist until the end of the frame).
    bool IsDestroyRequested() const { return m_DestroyRequested; }

    // Destroys the object at the end of the current frame (null-safe).
    static void Destroy(Object* object);
    // Destroys the object now (null-safe).
    static void DestroyImmediate(Object* object);

protected:
    // Called by the world when the object is about to be destroyed.
    void MarkDead() { m_Handle->alive = false; }

private:
    friend class World;
    // Shared with every Ref so they see the object die.
    std::shared_ptr<ObjectHandle> m_Handle;
    // Unique id, never reused within a run.
    std::uint64_t m_InstanceId;
    // Destroy was called; the object goes at the end of the frame.
    bool m_DestroyRequested = false;
    // The world is tearing the object down right now.
    bool m_Destroying = false;
};

} // namespace rk
