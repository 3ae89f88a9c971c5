/*
 * Satisfies the renderer interface without a GPU by counting submissions and frames.
 */
#include "engine/render/NullRenderer.h"

namespace rk
{

void NullRenderer::Render(const RenderQueue& frame, const glm::ivec2& /*viewport*/)
{
    m_Stats = CountSubmissions(frame);
    ++m_Frames;
}

TextureId NullRenderer::CreateTexture(const Image& /*image*/)
{
    // Ids only count upwards; DestroyTexture does not return them for reuse.
    return m_NextTexture++;
}

void NullRenderer::DestroyTexture(TextureId /*texture*/) {}

std::optional<Image> NullRenderer::ReadPixels() const
{
    return std::nullopt;
}

} // namespace rk
