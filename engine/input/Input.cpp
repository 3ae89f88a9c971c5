#include "engine/input/Input.h"

namespace rk
{

void Input::BeginFrame()
{
    // Without a source a press cannot end, so the pointer reads as up and unmoving.
    m_Pointer = m_Source ? m_Source->SampleFrame() : PointerState{m_Pointer.position, false, false, false};
}

} // namespace rk
