#include "engine/render/Light.h"

#include "engine/core/Transform.h"

namespace rk
{

LightSetup Light::Setup() const
{
    LightSetup setup;
    setup.direction = transform()->forward();
    setup.color = color;
    setup.intensity = intensity;
    setup.ambient = ambientColor;
    setup.shadows = shadows;
    setup.shadowStrength = shadowStrength;
    setup.shadowDistance = shadowDistance;
    return setup;
}

} // namespace rk
