#pragma once
// What the world renders a frame through: the OpenGL renderer or the null renderer of headless runs.

#include "engine/render/FrameStats.h"
#include "engine/render/Image.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/TextureId.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>

namespace rk
{

// A renderer turns a frame's draw list into pixels (or, for the null renderer, into counts).
class IRenderer
{
public:
    // Releases the renderer's resources.
    virtual ~IRenderer() = default;

    // Draws `frame` into a `viewport`-sized drawable and records the frame's statistics.
    virtual void Render(const RenderQueue& frame, const glm::ivec2& viewport) = 0;
    // Makes `image` usable by DrawImage; returns its id (never kWhiteTexture or kFontTexture).
    virtual TextureId CreateTexture(const Image& image) = 0;
    // Frees a texture made by CreateTexture; unknown ids are ignored.
    virtual void DestroyTexture(TextureId texture) = 0;
    // The last rendered frame's pixels (top row first), or nothing when the renderer has none.
    virtual std::optional<Image> ReadPixels() const = 0;
    // Statistics of the last rendered frame.
    virtual const FrameStats& LastFrameStats() const = 0;
    // Whether the renderer reads the pixels of the images it is given (the null renderer does not).
    virtual bool ReadsImages() const { return true; }

    // Writes the last rendered frame to a PNG file; false when there is no frame or the write fails.
    bool SaveScreenshot(const std::string& path) const;

protected:
    // The submission counts of `frame`, shared by every renderer.
    static FrameStats CountSubmissions(const RenderQueue& frame);
};

} // namespace rk
