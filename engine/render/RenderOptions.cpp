#include "engine/render/RenderOptions.h"

namespace rk
{

RenderOptions RenderOptions::ForThisPlatform()
{
    RenderOptions options;
#ifdef __EMSCRIPTEN__
    // A browser without a GPU runs WebGL on the processor, where every vertex and every sample costs:
    // two samples keep the edges smooth at a phone's pixel density for much less of the frame.
    options.samples = 2;
    options.cullOutsideView = true;
#endif
    return options;
}

} // namespace rk
