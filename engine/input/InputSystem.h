#pragma once
// The world's input: the primary pointer, sampled once at the start of every frame.

#include "engine/core/WorldSystem.h"
#include "engine/input/PointerSource.h"
#include "engine/input/PointerState.h"

#include <memory>

namespace rk
{

// Holds the pointer source and the state everybody reads during the frame.
class InputSystem : public WorldSystem
{
public:
    // Input with no source: the pointer stays up where it last was.
    InputSystem() = default;
    // Input reading `source`.
    explicit InputSystem(std::unique_ptr<PointerSource> source) : m_Source(std::move(source)) {}

    // Replaces the pointer source (the state of the old one is dropped at the next frame).
    void SetPointerSource(std::unique_ptr<PointerSource> source) { m_Source = std::move(source); }
    // Samples the source for the frame that starts now.
    void BeginFrame();
    // The pointer as it is for the whole of this frame.
    const PointerState& Pointer() const { return m_Pointer; }

    // The world's frame start: samples the pointer before any fixed step or Update.
    void OnFrameStart(float unscaledDt) override;

private:
    // Where pointer input comes from.
    std::unique_ptr<PointerSource> m_Source;
    // The pointer as sampled at the start of this frame.
    PointerState m_Pointer;
};

} // namespace rk
