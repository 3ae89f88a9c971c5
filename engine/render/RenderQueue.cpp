/*
 * Records a frame's drawing as plain data for a renderer to read later. Meshes, lines and particle
 * quads go into separate lists, while 2D shapes and text all end in one function that turns a
 * rectangle and a style into six vertices. Those vertices sit in one array, cut into consecutive
 * runs by texture, and a new run starts whenever the texture differs from the previous quad's.
 * Call order is therefore drawing order, and grouping calls by texture keeps the number of runs
 * low.
 */
#include "engine/render/RenderQueue.h"

#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace rk
{

RenderQueue::RenderQueue(std::shared_ptr<const Font> font) : m_Font(std::move(font)) {}

void RenderQueue::Clear()
{
    // Clearing a vector keeps its capacity, so later frames can refill the lists without
    // allocating again.
    m_Meshes.clear();
    m_Lines.clear();
    m_Particles.clear();
    m_UiVertices.clear();
    m_UiBatches.clear();
}

void RenderQueue::SubmitMesh(MeshKind mesh, const Material& material, const glm::mat4& world)
{
    m_Meshes.push_back({mesh, material, world});
}

void RenderQueue::SubmitLine(const LineStrip& line)
{
    if (line.points.size() >= 2)
    {
        m_Lines.push_back(line);
    }
}

void RenderQueue::SubmitParticles(const ParticleEmitter& emitter)
{
    // Quads are computed now, in world space, so moving or clearing the emitter afterwards does
    // not alter what this frame draws.
    emitter.AppendQuads(m_Particles);
}

void RenderQueue::DrawRect(const ScreenRect& rect, const glm::vec4& color, TextureId run)
{
    AddQuad(rect, {run, glm::vec4(0.0f), color, color, glm::vec4(0.0f), UiMode::Solid});
}

void RenderQueue::DrawGradientRect(const ScreenRect& rect, const glm::vec4& bottom, const glm::vec4& top,
                                   TextureId run)
{
    AddQuad(rect, {run, glm::vec4(0.0f), bottom, bottom, glm::vec4(0.0f), UiMode::Solid, top});
}

void RenderQueue::DrawImage(const ScreenRect& rect, TextureId texture, const glm::vec4& color,
                            const glm::vec4& uv)
{
    AddQuad(rect, {texture, uv, color, color, glm::vec4(0.0f), UiMode::Image});
}

void RenderQueue::DrawRoundedRect(const ScreenRect& rect, const glm::vec4& color, float radius,
                                  TextureId texture, const glm::vec4& uv)
{
    const glm::vec2 half = rect.size * 0.5f;
    // A radius above half the shorter side would make the corners overlap: a 100 by 40 rectangle
    // asked for 30 gets 20.
    const float clamped = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    AddQuad(rect, {texture, uv, color, color, {half, clamped, 0.0f}, UiMode::RoundedRect});
}

void RenderQueue::DrawCircle(const glm::vec2& center, float radius, const glm::vec4& color)
{
    // A square of side 2r with corner radius r has no straight edges left; the clamp lets r
    // through unchanged.
    DrawRoundedRect({center - glm::vec2(radius), glm::vec2(radius * 2.0f), 0.0f}, color, radius);
}

void RenderQueue::DrawRadialFill(const ScreenRect& rect, const glm::vec4& color, const RadialFill& fill,
                                 TextureId texture, const glm::vec4& uv)
{
    if (fill.amount <= 0.0f)
    {
        return;
    }
    // The white texture has no outline of its own, so the flag asks for the sweep to be cut to an
    // ellipse; other textures keep their own shape.
    const float maskToEllipse = texture == kWhiteTexture ? 1.0f : 0.0f;
    // The default fill with the white texture gives (1, 1.571, -1, 1): a full turn from the top,
    // clockwise, masked.
    const glm::vec4 shape{std::min(fill.amount, 1.0f), glm::radians(fill.startDegrees),
                          fill.clockwise ? -1.0f : 1.0f, maskToEllipse};
    // The shader needs the half size to turn pixel offsets into angles; radial fills have no second colour.
    const glm::vec4 halfSize{rect.size * 0.5f, 0.0f, 0.0f};
    AddQuad(rect, {texture, uv, color, halfSize, shape, UiMode::Radial});
}

void RenderQueue::DrawText(std::string_view utf8, const glm::vec2& origin, float pixelSize,
                           const glm::vec4& color, const TextOutline& outline)
{
    if (!m_Font || pixelSize <= 0.0f)
    {
        return;
    }
    // Text keeps whatever texture the current run uses: the shader reads glyphs from the atlas unit,
    // so labels on panels do not split the run.
    const TextureId texture = m_UiBatches.empty() ? kWhiteTexture : m_UiBatches.back().texture;
    // Multiplied by the glyph's layout scale below: a DistanceScale of 51 gives 5, and a scale of
    // 0.5 then makes 2.5.
    const float pixelsPerValue = 255.0f / m_Font->DistanceScale();
    m_Font->Layout(
        utf8, pixelSize,
        [&](const Font::Glyph& glyph, float penX, float scale)
        {
            const ScreenRect rect{origin + glm::vec2(penX, 0.0f) + glyph.offset * scale, glyph.size * scale,
                                  0.0f};
            const glm::vec4 shape{pixelsPerValue * scale, outline.width, 0.0f, 0.0f};
            AddQuad(rect, {texture, {glyph.uvMin, glyph.uvMax}, color, outline.color, shape, UiMode::Text});
        });
}

float RenderQueue::MeasureText(std::string_view utf8, float pixelSize) const
{
    return m_Font ? m_Font->Measure(utf8, pixelSize) : 0.0f;
}

void RenderQueue::AddQuad(const ScreenRect& rect, const QuadStyle& style)
{
    // Only the last run is compared. Textures A, B, A make three runs, because joining the third
    // quad to the first would draw it beneath B.
    if (m_UiBatches.empty() || m_UiBatches.back().texture != style.texture)
    {
        // The start index must be read before the vertices are added below; the count begins at 0
        // and grows at the end.
        m_UiBatches.push_back({style.texture, static_cast<std::uint32_t>(m_UiVertices.size()), 0});
    }
    const glm::vec2 half = rect.size * 0.5f;
    const glm::vec2 center = rect.Center();
    // Most 2D quads are upright: skip the trigonometry for them.
    glm::vec2 axisX{1.0f, 0.0f};
    if (rect.rotation != 0.0f)
    {
        const float angle = glm::radians(rect.rotation);
        axisX = {std::cos(angle), std::sin(angle)};
    }
    // The X axis turned a quarter counter-clockwise: at 90 degrees axisX is (0, 1) and axisY is
    // (-1, 0).
    const glm::vec2 axisY{-axisX.y, axisX.x};
    // Corners bottom-left, bottom-right, top-right, top-left; v0 of the uv rectangle is the image top.
    const glm::vec2 locals[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    const glm::vec2 uvs[4] = {{style.uv.x, style.uv.w},
                              {style.uv.z, style.uv.w},
                              {style.uv.z, style.uv.y},
                              {style.uv.x, style.uv.y}};
    const float mode = static_cast<float>(style.mode);
    std::size_t at = m_UiVertices.size();
    m_UiVertices.resize(at + 6);
    const glm::vec4 colors[4] = {style.color, style.color, style.topColor.value_or(style.color),
                                 style.topColor.value_or(style.color)};
    // Two triangles share the diagonal from corner 0 to corner 2, and both run counter-clockwise.
    for (int corner : {0, 1, 2, 0, 2, 3})
    {
        // The unrotated offset is stored too, so shape modes can work in the rectangle's own axes
        // whatever its rotation.
        const glm::vec2 local = locals[corner];
        m_UiVertices[at++] = {center + axisX * local.x + axisY * local.y,
                              uvs[corner],
                              local,
                              colors[corner],
                              style.color2,
                              style.shape,
                              mode};
    }
    // Keeps the runs gapless: the next one starts at this run's first plus count.
    m_UiBatches.back().count += 6;
}

} // namespace rk
