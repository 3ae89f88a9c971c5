#pragma once
// A shared pointer read and swapped atomically, for standard libraries that lack
// std::atomic<std::shared_ptr> (the web build's); elsewhere it is that specialisation.

#include <atomic>
#include <memory>

namespace rk
{

#if defined(__cpp_lib_atomic_shared_ptr)
template <class T>
using AtomicSharedPtr = std::atomic<std::shared_ptr<T>>;
#else
// The operations Event uses, over the free atomic functions on a plain shared pointer.
template <class T>
class AtomicSharedPtr
{
public:
    AtomicSharedPtr() = default;
    AtomicSharedPtr(const AtomicSharedPtr&) = delete;
    AtomicSharedPtr& operator=(const AtomicSharedPtr&) = delete;

    // The pointer held now.
    std::shared_ptr<T> load() const { return std::atomic_load(&m_Pointer); }
    // Replaces the pointer held.
    void store(std::shared_ptr<T> desired) { std::atomic_store(&m_Pointer, std::move(desired)); }
    // Swaps in desired when expected is still held; else reads the pointer held into expected.
    bool compare_exchange_weak(std::shared_ptr<T>& expected, std::shared_ptr<T> desired)
    {
        return std::atomic_compare_exchange_weak(&m_Pointer, &expected, std::move(desired));
    }

private:
    std::shared_ptr<T> m_Pointer;
};
#endif

} // namespace rk
