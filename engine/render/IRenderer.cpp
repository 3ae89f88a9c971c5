/*
 * Holds the steps renderers share: saving the frame that ReadPixels returns as a PNG, and counting
 * what a draw list submits.
 */
#include "engine/render/IRenderer.h"

#include "engine/log/Log.h"

namespace rk
{

bool IRenderer::SaveScreenshot(const std::string& path) const
{
    const std::optional<Image> pixels = ReadPixels();
    if (!pixels)
    {
        RK_LOG_WARN("Renderer: no frame to save as {}", path);
        return false;
    }
    return pixels->SavePng(path);
}

FrameStats IRenderer::CountSubmissions(const RenderQueue& frame)
{
    FrameStats stats;
    stats.meshes = static_cast<std::uint32_t>(frame.Meshes().size());
    stats.lines = static_cast<std::uint32_t>(frame.Lines().size());
    stats.particles = static_cast<std::uint32_t>(frame.Particles().size());
    // A UI quad is two triangles of three vertices, so 12 vertices count as 2 quads.
    stats.uiQuads = static_cast<std::uint32_t>(frame.UiVertices().size() / 6);
    return stats;
}

} // namespace rk
