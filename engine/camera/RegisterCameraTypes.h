#pragma once
// Registration of the camera rig's component types with the scene's type registry.

namespace rk
{

// Registers VirtualCamera and CameraBrain; safe to call again.
void RegisterCameraTypes();

} // namespace rk
