#include "engine/input/InputSystem.h"

namespace rk
{

void InputSystem::BeginFrame()
{
    // Without a source a press cannot end, so the pointer reads as up and unmoving.
    m_Pointer = m_Source ? m_Source->SampleFrame() : PointerState{m_Pointer.position, false, false, false};
}

void InputSystem::OnFrameStart(float /*unscaledDt*/)
{
    BeginFrame();
}

} // namespace rk
