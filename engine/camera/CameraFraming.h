#pragma once
// The framing stage of a virtual camera: where on screen its target is kept.

#include "engine/scene/Fields.h"

namespace rk
{

// Screen placement of a virtual camera's target.
struct CameraFraming
{
    // Whether the stage is used; off, a look-at target sits at the centre and a follow uses the offset.
    bool enabled = false;
    // Height on screen, 0 (bottom) .. 1 (top), at which the target is kept.
    float screenY = 0.5f;
    // Distance kept along the view to a followed target when there is no look-at target.
    float cameraDistance = 10.f;

    // enabled, screenY, cameraDistance.
    static void DescribeFields(Fields<CameraFraming>& fields)
    {
        fields("enabled", &CameraFraming::enabled)("screenY", &CameraFraming::screenY)(
            "cameraDistance", &CameraFraming::cameraDistance);
    }
};

} // namespace rk
