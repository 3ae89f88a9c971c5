#pragma once
// The OpenGL 3.3 renderer: sky, sun shadows, instanced lit meshes and blended effects drawn multisampled,
// then the 2D layer.

#include "engine/render/EffectGeometry.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/IRenderer.h"
#include "engine/render/MeshBatcher.h"
#include "engine/render/MultisampleTarget.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShadowMap.h"

#include <epoxy/gl.h>

#include <array>
#include <memory>
#include <unordered_map>

namespace rk
{

// Draws into the current context's default framebuffer. Read pixels after Render and before the
// window swaps buffers: the back buffer is undefined after a swap.
class GlRenderer : public IRenderer
{
public:
    // Builds the renderer in the current context; null (logged) without an OpenGL 3.3 core context
    // or when a shader fails. `font` may be null (text is then skipped).
    static std::unique_ptr<GlRenderer> Create(std::shared_ptr<const Font> font);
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

private:
    GlRenderer() = default;
    bool Initialise(std::shared_ptr<const Font> font);
    void CreateBuiltInTextures(const Font* font);
    void CreateStreamArrays();
    void UploadInstances();
    void DrawShadowPass(const glm::mat4& lightViewProjection);
    void DrawSky(const RenderQueue& frame, const glm::mat4& viewProjection);
    void DrawMeshes(const RenderQueue& frame, const glm::mat4& viewProjection,
                    const glm::mat4& lightViewProjection);
    void DrawBatches(const std::vector<MeshBatcher::Batch>& batches, const ShaderProgram& program,
                     bool shadowPass);
    void DrawEffects(const RenderQueue& frame, const glm::mat4& viewProjection);
    void DrawUi(const RenderQueue& frame);
    GLuint TextureOrWhite(TextureId texture) const;

    std::unique_ptr<ShaderProgram> m_MeshProgram;
    std::unique_ptr<ShaderProgram> m_ShadowProgram;
    std::unique_ptr<ShaderProgram> m_SkyProgram;
    std::unique_ptr<ShaderProgram> m_EffectProgram;
    std::unique_ptr<ShaderProgram> m_UiProgram;
    std::array<std::unique_ptr<GpuMesh>, kMeshKindCount> m_Meshes;
    std::unique_ptr<ShadowMap> m_ShadowMap;
    std::unique_ptr<MultisampleTarget> m_Multisample;
    MeshBatcher m_Batcher;
    EffectGeometry m_Effects;
    GLuint m_InstanceBuffer = 0;
    GLuint m_EmptyArray = 0;
    GLuint m_EffectArray = 0;
    GLuint m_EffectBuffer = 0;
    GLuint m_UiArray = 0;
    GLuint m_UiBuffer = 0;
    GLuint m_WhiteTexture = 0;
    GLuint m_FontTexture = 0;
    std::unordered_map<TextureId, GLuint> m_Textures;
    TextureId m_NextTexture = kFontTexture + 1;
    glm::ivec2 m_Viewport{0, 0};
    bool m_HasFrame = false;
    FrameStats m_Stats;
};

} // namespace rk
