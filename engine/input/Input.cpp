/*
 * Forwards static pointer reads to the current world's InputSystem, looked up afresh on each call
 * so a change of current world takes effect at once.
 */
#include "engine/input/Input.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace rk
{

const PointerState& Input::Pointer()
{
    // Static because a reference to it is returned and must outlive the call.
    static const PointerState up;
    InputSystem* input = World::HasCurrent() ? World::Current().GetSystem<InputSystem>() : nullptr;
    return input ? input->Pointer() : up;
}

glm::vec3 Input::mousePosition()
{
    return {Pointer().position, 0.0f};
}

bool Input::GetMouseButton(int button)
{
    return button == 0 && Pointer().held;
}

bool Input::GetMouseButtonDown(int button)
{
    return button == 0 && Pointer().pressed;
}

bool Input::GetMouseButtonUp(int button)
{
    return button == 0 && Pointer().released;
}

} // namespace rk
