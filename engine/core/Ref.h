#pragma once
// Weak handle to an engine object: reads as null once the target is destroyed.

#include "engine/core/Object.h"

#include <cstddef>
#include <memory>
#include <type_traits>

namespace rk
{

// Non-owning reference to an object of type T that is safe to hold across frames.
template <class T>
class Ref
{
public:
    // An empty reference.
    Ref() = default;
    // An empty reference.
    Ref(std::nullptr_t) {}
    // A reference to `object` (empty when `object` is null).
    Ref(T* object) : m_Object(object), m_Handle(object ? object->Handle() : nullptr) {}
    // Converts from a reference to a derived type.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get())
    {
    }

    // The target, or null when empty or destroyed.
    T* Get() const { return (m_Handle && m_Handle->alive) ? m_Object : nullptr; }
    // Member access on the target; the caller must have checked liveness.
    T* operator->() const { return Get(); }
    // The target object; the caller must have checked liveness.
    T& operator*() const { return *Get(); }
    // True while the target exists.
    explicit operator bool() const { return Get() != nullptr; }
    // Empties the reference.
    void Reset() { *this = Ref(); }

    // Equal when both read as the same live object, or both read null.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    // Compares the live target with a raw pointer.
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    // The target, read only while the handle says it is alive.
    T* m_Object = nullptr;
    // The target's liveness handle.
    std::shared_ptr<ObjectHandle> m_Handle;
};

} // namespace rk
