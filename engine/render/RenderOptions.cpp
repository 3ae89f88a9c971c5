#include "engine/render/RenderOptions.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

namespace rk
{

RenderOptions RenderOptions::ForThisPlatform()
{
    RenderOptions options;
#ifdef __EMSCRIPTEN__
    // A browser without a GPU runs WebGL on the processor, where every vertex, texel and sample costs. Two
    // samples keep the edges smooth for much less of the frame; at two device pixels per CSS pixel the
    // edges are already finer than the eye tells apart, and the samples and their resolve are spared. The
    // shadow pass is most of such a frame: a quarter of the texels, filtered a little wider, draws
    // shadows a phone's screen shows the same.
    constexpr double kDenseRatio = 2.0;
    options.samples = emscripten_get_device_pixel_ratio() >= kDenseRatio ? 0 : 2;
    options.shadowResolution = 1024;
    options.cullOutsideView = true;
#endif
    return options;
}

} // namespace rk
