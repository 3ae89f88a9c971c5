#include "engine/render/RenderRegistry.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"

#include <memory>

namespace rk
{

RenderRegistry& RenderRegistry::Of(World& world)
{
    if (RenderRegistry* registry = world.GetSystem<RenderRegistry>())
    {
        return *registry;
    }
    return world.AddSystem(std::make_unique<RenderRegistry>());
}

RenderRegistry& RenderRegistry::Current()
{
    return Of(World::Current());
}

// Destroy takes effect at the end of the frame, and takes the object's children with it; until then the
// components stay enabled but must no longer show.
bool RenderRegistry::IsLive(const Component& component)
{
    return !component.IsDestroyRequested() && !component.gameObject()->awaitsDestruction();
}

// Looked up on every call rather than cached: there are only a few cameras, and a tag can change at any
// time without the registry hearing of it.
Camera* RenderRegistry::MainCamera()
{
    Camera* first = nullptr;
    Camera* tagged = m_Cameras.FindIf(
        [&](Camera& camera)
        {
            if (!IsLive(camera))
            {
                return false;
            }
            first = first ? first : &camera;
            return camera.CompareTag("MainCamera");
        });
    return tagged ? tagged : first;
}

Light* RenderRegistry::Sun()
{
    return m_Lights.FindIf([](const Light& light) { return IsLive(light); });
}

} // namespace rk
