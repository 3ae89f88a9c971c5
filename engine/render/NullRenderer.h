#pragma once
// The renderer of headless runs: accepts every frame, draws nothing, counts what it was given.

#include "engine/render/IRenderer.h"

namespace rk
{

// Counts submissions and hands out texture ids, so code above it runs unchanged without a GPU.
class NullRenderer : public IRenderer
{
public:
    // Records the frame's submission counts.
    void Render(const RenderQueue& frame, const glm::ivec2& viewport) override;
    // Returns a fresh id.
    TextureId CreateTexture(const Image& image) override;
    // Nothing to free.
    void DestroyTexture(TextureId texture) override;
    // There are no pixels: always nothing.
    std::optional<Image> ReadPixels() const override;
    // Counts of the last frame.
    const FrameStats& LastFrameStats() const override { return m_Stats; }
    // Images are only counted: nobody need draw them for it.
    bool ReadsImages() const override { return false; }
    // Frames rendered so far.
    std::uint64_t FrameCount() const { return m_Frames; }

private:
    // Counts of the last frame.
    FrameStats m_Stats;
    // Frames rendered so far.
    std::uint64_t m_Frames = 0;
    // Next texture id handed out, past the built-in ones.
    TextureId m_NextTexture = kFontTexture + 1;
};

} // namespace rk
