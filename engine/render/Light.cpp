/*
 * Turns the component's fields and its object's facing into the plain LightSetup a frame is lit
 * with, and keeps the component listed in the current render registry while it is enabled.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderRegistry.h"
#include "engine/scene/FieldTable.h"

namespace rk
{

LightSetup Light::Setup() const
{
    LightSetup setup;
    // The direction is no field of its own but the object's forward axis at the time of the call,
    // so a setup taken earlier does not follow later turns.
    setup.direction = transform()->forward();
    setup.color = color;
    setup.intensity = intensity;
    setup.ambient = ambientColor;
    setup.shadows = shadows;
    setup.shadowStrength = shadowStrength;
    setup.shadowDistance = shadowDistance;
    return setup;
}

void Light::OnEnable()
{
    RenderRegistry::Current().Lights().Add(this);
}

void Light::OnDisable()
{
    RenderRegistry::Current().Lights().Remove(this);
}

void Light::DescribeFields(Fields<Light>& fields)
{
    fields("color", &Light::color)("intensity", &Light::intensity)("ambientColor", &Light::ambientColor)(
        "shadows", &Light::shadows)("shadowStrength", &Light::shadowStrength)("shadowDistance",
                                                                              &Light::shadowDistance);
}

} // namespace rk
