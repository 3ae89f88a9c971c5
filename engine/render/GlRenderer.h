#pragma once
// The OpenGL 3.3 renderer: sky, sun shadows, instanced lit meshes and blended effects drawn multisampled,
// then the 2D layer.

#include "engine/render/EffectGeometry.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/IRenderer.h"
#include "engine/render/LazyProgram.h"
#include "engine/render/MeshBatcher.h"
#include "engine/render/MultisampleTarget.h"
#include "engine/render/RenderOptions.h"
#include "engine/render/ShadowMap.h"

#include "engine/render/GlHeaders.h"

#include <array>
#include <memory>
#include <unordered_map>

namespace rk
{

// Draws into the current context's default framebuffer. Read pixels after Render and before the
// window swaps buffers: the back buffer is undefined after a swap. What only a 3D scene needs (its
// programs, meshes, shadow map and multisampled target) is made when a frame first draws one.
class GlRenderer : public IRenderer
{
public:
    // The GPU objects made so far.
    struct Residency
    {
        // Shader programs compiled.
        int programs = 0;
        // Procedural meshes uploaded.
        int meshes = 0;
        // Whether the shadow map exists.
        bool shadowMap = false;
        // Whether the multisampled target holds storage.
        bool multisampleStorage = false;
    };

    // Builds the renderer in the current context; null (logged) without an OpenGL 3.3 core context
    // or when a shader fails. `font` may be null (text is then skipped).
    static std::unique_ptr<GlRenderer>
    Create(std::shared_ptr<const Font> font, const RenderOptions& options = RenderOptions::ForThisPlatform());
    // Frees every GPU object.
    ~GlRenderer() override;

    // Draws the frame into the default framebuffer.
    void Render(const RenderQueue& frame, const glm::ivec2& viewport) override;
    // Uploads `image` as a filtered, mipmapped texture.
    TextureId CreateTexture(const Image& image) override;
    // Frees a texture made by CreateTexture.
    void DestroyTexture(TextureId texture) override;
    // Reads the back buffer of the last frame.
    std::optional<Image> ReadPixels() const override;
    // Samples per pixel the 3D scene is drawn with (0: the driver cannot multisample, edges are aliased).
    int SceneSamples() const { return m_Multisample ? m_Multisample->Samples() : 0; }
    // Counts of the last frame, including its draw calls.
    const FrameStats& LastFrameStats() const override { return m_Stats; }
    // What has been made on the GPU so far.
    Residency Resident() const;

private:
    explicit GlRenderer(const RenderOptions& options);
    // Compiles the programs every frame uses and creates the buffers and built-in textures; false when a
    // program does not build.
    bool Initialise(const Font* font);
    // Creates the white texture and uploads the font atlas.
    void CreateBuiltInTextures(const Font* font);
    // Creates the vertex arrays the sky, effect and UI geometry is streamed through.
    void CreateStreamArrays();
    // Uploads every batch's instance data into the instance buffer.
    void UploadInstances();
    // The uploaded mesh of `kind`, uploaded on first use.
    const GpuMesh& MeshOf(MeshKind kind);
    // The shadow map, made on first use.
    const ShadowMap& ShadowTarget();
    // Draws the shadow casters into the shadow map when the frame casts shadows; returns the light's
    // matrix for the mesh pass, zero when the meshes go unshadowed.
    glm::mat4 DrawShadowPass(const RenderQueue& frame, const glm::mat4& viewProjection, float aspect);
    // Draws the sky gradient behind everything.
    void DrawSky(const RenderQueue& frame, const glm::mat4& viewProjection);
    // Draws the opaque then the transparent mesh batches, lit and shadowed (unshadowed when
    // `lightViewProjection` is zero).
    void DrawMeshes(const RenderQueue& frame, const glm::mat4& viewProjection,
                    const glm::mat4& lightViewProjection);
    // The meshes the scene pass draws: all of them, or those that may show in `viewProjection`.
    const std::vector<RenderQueue::MeshItem>& MeshesInView(const RenderQueue& frame,
                                                           const glm::mat4& viewProjection);
    // With culling, batches the frame's opaque casters whose shadows may fall into the camera's view
    // into their own instances. Returns the batcher the shadow pass draws from and sets `instances` to
    // its instance buffer.
    const MeshBatcher& CastersInView(const RenderQueue& frame, const glm::mat4& viewProjection,
                                     const glm::mat4& lightViewProjection, GLuint& instances);
    // Draws `batches` from `instances` with `program`; the shadow pass skips non-casters and sets no
    // materials.
    void DrawBatches(const std::vector<MeshBatcher::Batch>& batches, GLuint instances,
                     const ShaderProgram& program, bool shadowPass);
    // Draws the lines and particles built for this frame.
    void DrawEffects(const glm::mat4& viewProjection);
    // Draws the 2D layer over the scene.
    void DrawUi(const RenderQueue& frame);
    // Draws `count` 2D vertices from `first` that all take `mode`'s program.
    void DrawUiRun(int mode, std::uint32_t first, std::uint32_t count);
    // The GL texture behind `texture`, or the white one when it is unknown.
    GLuint TextureOrWhite(TextureId texture) const;

    // Lit mesh shader.
    LazyProgram m_MeshProgram;
    // Depth-only shader of the shadow pass.
    LazyProgram m_ShadowProgram;
    // Full-screen sky gradient shader.
    LazyProgram m_SkyProgram;
    // Line and particle shader.
    LazyProgram m_EffectProgram;
    // 2D layer shaders, one per RenderQueue::UiMode.
    std::vector<LazyProgram> m_UiPrograms;
    // One uploaded mesh per procedural kind, null until drawn.
    std::array<std::unique_ptr<GpuMesh>, kMeshKindCount> m_Meshes;
    // Depth target of the shadow pass, null until a frame draws meshes.
    std::unique_ptr<ShadowMap> m_ShadowMap;
    // Multisampled target the 3D scene is drawn into.
    std::unique_ptr<MultisampleTarget> m_Multisample;
    // What the frame may spend.
    RenderOptions m_Options;
    // Groups the frame's meshes into instanced batches.
    MeshBatcher m_Batcher;
    // With culling, the meshes that may show in the camera's view.
    std::vector<RenderQueue::MeshItem> m_InView;
    // With culling, the casters that may show in the light's view.
    std::vector<RenderQueue::MeshItem> m_CastersInView;
    // With culling, the shadow pass's own batches of those casters.
    MeshBatcher m_ShadowBatcher;
    // Builds the frame's line and particle vertices.
    EffectGeometry m_Effects;
    // Per-instance data of every batch.
    GLuint m_InstanceBuffer = 0;
    // Per-instance data of the shadow pass's own batches.
    GLuint m_ShadowInstanceBuffer = 0;
    // Attribute-less vertex array for the full-screen sky triangle.
    GLuint m_EmptyArray = 0;
    // Vertex array of the effect vertices.
    GLuint m_EffectArray = 0;
    // Streamed effect vertices.
    GLuint m_EffectBuffer = 0;
    // Vertex array of the UI vertices.
    GLuint m_UiArray = 0;
    // Streamed UI vertices.
    GLuint m_UiBuffer = 0;
    // One white pixel, for untextured quads.
    GLuint m_WhiteTexture = 0;
    // The font's glyph atlas.
    GLuint m_FontTexture = 0;
    // Uploaded textures by id.
    std::unordered_map<TextureId, GLuint> m_Textures;
    // Id the next uploaded texture gets.
    TextureId m_NextTexture = kFontTexture + 1;
    // Size of the last frame drawn, in pixels.
    glm::ivec2 m_Viewport{0, 0};
    // Whether a frame has been drawn, so there are pixels to read.
    bool m_HasFrame = false;
    // Counts of the last frame.
    FrameStats m_Stats;
};

} // namespace rk
