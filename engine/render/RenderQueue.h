#pragma once
// Everything one frame draws, recorded by the scene and the UI and then handed to a renderer.

#include "engine/render/CameraView.h"
#include "engine/render/Font.h"
#include "engine/render/LightSetup.h"
#include "engine/render/LineStrip.h"
#include "engine/render/Material.h"
#include "engine/render/MeshKind.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RadialFill.h"
#include "engine/render/ScreenRect.h"
#include "engine/render/SkyGradient.h"
#include "engine/render/TextOutline.h"
#include "engine/render/TextureId.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace rk
{

// The frame's draw list: 3D submissions in any order, 2D drawing in painter's order (later on top).
class RenderQueue
{
public:
    // One mesh to draw.
    struct MeshItem
    {
        // Which generated mesh.
        MeshKind mesh;
        // How it is shaded.
        Material material;
        // Mesh-to-world matrix.
        glm::mat4 world;
    };

    // How a 2D vertex is shaded (read by the UI shader).
    enum class UiMode : int
    {
        Image = 0,
        RoundedRect = 1,
        Radial = 2,
        Text = 3,
        // A plain colour: no texture is read, which spares a software rasteriser most of its work for
        // large overlapping panels.
        Solid = 4,
    };
    // Number of UiMode values.
    static constexpr int kUiModeCount = 5;

    // One corner of a 2D triangle, in pixels from the bottom-left.
    struct UiVertex
    {
        // Screen position.
        glm::vec2 position;
        // Texture coordinates.
        glm::vec2 uv;
        // Offset from the shape's centre in pixels, before rotation.
        glm::vec2 local;
        // Fill colour.
        glm::vec4 color;
        // Second colour (the text outline); for radial fills the half size in x and y.
        glm::vec4 color2;
        // Mode parameters: rounded rect (half width, half height, radius, -), radial (amount, start
        // radians, direction, -), text (distance to pixels, outline width, -, -).
        glm::vec4 shape;
        // A UiMode value.
        float mode;
    };

    // A run of 2D triangles that share one texture.
    struct UiBatch
    {
        // Texture sampled by image, shape and radial vertices.
        TextureId texture;
        // First vertex of the run.
        std::uint32_t first;
        // Number of vertices (a multiple of 6).
        std::uint32_t count;
    };

    // An empty queue; text needs `font` (may be null: text is then skipped and measures 0).
    explicit RenderQueue(std::shared_ptr<const Font> font = nullptr);

    // Empties the draw lists for the next frame; camera, light and sky stay.
    void Clear();

    // Sets the eye of the frame.
    void SetCamera(const CameraView& camera) { m_Camera = camera; }
    // The eye of the frame.
    const CameraView& Camera() const { return m_Camera; }
    // Sets the lighting of the frame.
    void SetLight(const LightSetup& light) { m_Light = light; }
    // The lighting of the frame.
    const LightSetup& Light() const { return m_Light; }
    // Sets the background.
    void SetSky(const SkyGradient& sky) { m_Sky = sky; }
    // The background.
    const SkyGradient& Sky() const { return m_Sky; }

    // Adds a mesh draw.
    void SubmitMesh(MeshKind mesh, const Material& material, const glm::mat4& world);
    // Adds a camera-facing ribbon along `line` (ignored with fewer than two points).
    void SubmitLine(const LineStrip& line);
    // Adds the live particles of `emitter`.
    void SubmitParticles(const ParticleEmitter& emitter);

    // Fills `rect` with `color`. No texture is read: `run` only names the texture run the quad joins (the
    // UI's atlas, so plain panels do not split the UI's batch).
    void DrawRect(const ScreenRect& rect, const glm::vec4& color, TextureId run = kWhiteTexture);
    // Fills `rect` with `bottom` at its bottom edge shading evenly into `top` at its top edge (its own edges,
    // turned with it); reads no texture, as DrawRect.
    void DrawGradientRect(const ScreenRect& rect, const glm::vec4& bottom, const glm::vec4& top,
                          TextureId run = kWhiteTexture);
    // Draws the part `uv` (u0, v0, u1, v1 with v0 the top) of `texture` into `rect`, tinted by `color`.
    void DrawImage(const ScreenRect& rect, TextureId texture, const glm::vec4& color,
                   const glm::vec4& uv = {0.0f, 0.0f, 1.0f, 1.0f});
    // Fills `rect` with corners rounded by `radius` pixels, sampling the part `uv` of `texture` (a white
    // area of an atlas keeps UI shapes in the atlas's batch).
    void DrawRoundedRect(const ScreenRect& rect, const glm::vec4& color, float radius,
                         TextureId texture = kWhiteTexture, const glm::vec4& uv = {0.0f, 0.0f, 1.0f, 1.0f});
    // Fills a circle.
    void DrawCircle(const glm::vec2& center, float radius, const glm::vec4& color);
    // Draws the part of an image (the part `uv` of `texture`; with the white texture, of the ellipse in
    // `rect`) swept by `fill`.
    void DrawRadialFill(const ScreenRect& rect, const glm::vec4& color, const RadialFill& fill,
                        TextureId texture = kWhiteTexture, const glm::vec4& uv = {0.0f, 0.0f, 1.0f, 1.0f});
    // Draws `utf8` with its baseline starting at `origin`, `pixelSize` high.
    void DrawText(std::string_view utf8, const glm::vec2& origin, float pixelSize, const glm::vec4& color,
                  const TextOutline& outline = {});
    // Width in pixels `utf8` would take at `pixelSize`.
    float MeasureText(std::string_view utf8, float pixelSize) const;

    // The recorded meshes.
    const std::vector<MeshItem>& Meshes() const { return m_Meshes; }
    // The recorded line strips.
    const std::vector<LineStrip>& Lines() const { return m_Lines; }
    // The recorded particles.
    const std::vector<ParticleEmitter::Quad>& Particles() const { return m_Particles; }
    // The recorded 2D vertices.
    const std::vector<UiVertex>& UiVertices() const { return m_UiVertices; }
    // The 2D vertices grouped by texture, in drawing order.
    const std::vector<UiBatch>& UiBatches() const { return m_UiBatches; }
    // The font used for text, or null.
    const std::shared_ptr<const Font>& TextFont() const { return m_Font; }

private:
    // How one 2D quad is filled (see UiVertex for the meaning of the values).
    struct QuadStyle
    {
        // Texture sampled.
        TextureId texture;
        // Texture rectangle (u0, v0, u1, v1), v0 at the image top.
        glm::vec4 uv;
        // Fill colour.
        glm::vec4 color;
        // Outline colour, or the radial fill's half size.
        glm::vec4 color2;
        // Mode parameters.
        glm::vec4 shape;
        // How the fragment shader fills the quad.
        UiMode mode;
        // Fill colour of the top corners, when it is not `color`.
        std::optional<glm::vec4> topColor = std::nullopt;
    };
    // Adds the six corners of `rect`, rotated about its centre, to the current texture's batch.
    void AddQuad(const ScreenRect& rect, const QuadStyle& style);

    // Font for text, or null.
    std::shared_ptr<const Font> m_Font;
    // The camera of this frame.
    CameraView m_Camera;
    // The light of this frame.
    LightSetup m_Light;
    // The sky of this frame.
    SkyGradient m_Sky;
    // Recorded meshes.
    std::vector<MeshItem> m_Meshes;
    // Recorded lines.
    std::vector<LineStrip> m_Lines;
    // Recorded particles.
    std::vector<ParticleEmitter::Quad> m_Particles;
    // Recorded 2D vertices.
    std::vector<UiVertex> m_UiVertices;
    // The 2D vertices grouped by texture.
    std::vector<UiBatch> m_UiBatches;
};

} // namespace rk
