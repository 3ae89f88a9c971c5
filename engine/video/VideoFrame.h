#pragma once
// One decoded picture of a clip and the moment of the clip it belongs to.

#include "engine/render/Image.h"

namespace rk
{

// A picture in RGBA with its presentation time.
struct VideoFrame
{
    // The picture, top row first.
    Image image;
    // Seconds from the clip's start at which it is shown.
    double time = 0.0;
};

} // namespace rk
