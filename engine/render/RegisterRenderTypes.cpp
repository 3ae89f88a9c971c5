/*
 * Enters the rendering components in the shared type registry, each under a fixed name.
 */
#include "engine/render/RegisterRenderTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/TypeRegistry.h"

namespace rk
{

void RegisterRenderTypes()
{
    TypeRegistry& registry = TypeRegistry::Instance();
    // The name is a string of its own, so renaming the C++ class does not change the name the
    // registry is given.
    registry.RegisterComponent<MeshRenderer>("MeshRenderer");
    registry.RegisterComponent<Camera>("Camera");
    registry.RegisterComponent<Light>("Light");
    registry.RegisterComponent<LineRenderer>("LineRenderer");
    registry.RegisterComponent<ParticleSystem>("ParticleSystem");
    registry.RegisterComponent<TextLabel>("TextLabel");
}

} // namespace rk
