/*
 * Nothing here runs at static initialisation: the camera component types enter the shared type
 * registry when the function is called.
 */
#include "engine/camera/RegisterCameraTypes.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/TypeRegistry.h"

namespace rk
{

void RegisterCameraTypes()
{
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.RegisterComponent<VirtualCamera>("VirtualCamera");
    registry.RegisterComponent<CameraBrain>("CameraBrain");
}

} // namespace rk
