#pragma once
// The frame's input: the primary pointer, sampled once at the start of every frame.

#include "engine/input/PointerSource.h"
#include "engine/input/PointerState.h"

#include <memory>

namespace rk
{

// Holds the pointer source and the state everybody reads during the frame.
class Input
{
public:
    // Input with no source: the pointer stays up at the origin.
    Input() = default;
    // Input reading `source`.
    explicit Input(std::unique_ptr<PointerSource> source) : m_Source(std::move(source)) {}

    // Replaces the pointer source (the state of the old one is dropped at the next frame).
    void SetPointerSource(std::unique_ptr<PointerSource> source) { m_Source = std::move(source); }
    // The pointer source, or null.
    PointerSource* GetPointerSource() const { return m_Source.get(); }
    // Samples the source for the frame that starts now.
    void BeginFrame();
    // The pointer as it is for the whole of this frame.
    const PointerState& Pointer() const { return m_Pointer; }

private:
    std::unique_ptr<PointerSource> m_Source;
    PointerState m_Pointer;
};

} // namespace rk
