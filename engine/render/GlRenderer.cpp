/*
 * Turns a RenderQueue frame into OpenGL calls. Render culls and batches the meshes, uploads their
 * instances and fills the shadow map, then draws the sky, the meshes and the effects, resolves the
 * multisampled target if one was begun, and puts the 2D layer on top. The passes share one GL
 * context and hand its state on as they leave it, so a pass has to set the depth, blend and cull
 * state it depends on. They also share m_Stats, which Render restarts and the draw functions add
 * to. Apart from the sky, whose program Create insists on, a pass whose program does not build is
 * left out while the rest of the frame is drawn.
 */
#include "engine/render/GlRenderer.h"

#include "engine/log/Log.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/VertexAttributes.h"
#include "engine/render/ViewVolume.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_access.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace rk
{
namespace
{

// Texture units shared by the passes. The second unit holds the shadow map during DrawMeshes and
// the font atlas during DrawUi, so each of them binds its own texture there and then makes the
// colour unit active again for later binds.
constexpr GLint kColorUnit = 0;
constexpr GLint kSecondUnit = 1;

#ifdef __EMSCRIPTEN__
// A WebGL 2 context is OpenGL ES 3.0, which has every call the renderer makes.
bool HasRequiredContext()
{
    // Stays 0 when the context does not know this query, as before ES 3.0, so such a context is
    // refused.
    GLint major = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    return major >= 3;
}
#else
bool HasRequiredContext()
{
    // epoxy gives the version as major times ten plus minor: 3.3 reads as 33 and 4.6 as 46.
    return epoxy_is_desktop_gl() && epoxy_gl_version() >= 33;
}
#endif

// Whatever the pixels under it hold, blended layers keep the framebuffer's alpha opaque so a
// screenshot looks like the screen.
void EnableAlphaBlending()
{
    glEnable(GL_BLEND);
    // Alpha has its own factors: a source alpha of 0.25 over an opaque pixel gives 0.25 + 1 * 0.75
    // = 1. With the colour factors it would give 0.25 * 0.25 + 0.75 = 0.8125, and the pixel would
    // turn partly transparent.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Replaces the whole content of `buffer` and leaves it bound to GL_ARRAY_BUFFER. The buffer keeps
// its name, so vertex arrays that already point at it stay valid when the size changes.
template <class T>
void Stream(GLuint buffer, const std::vector<T>& data)
{
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Orphaning the old store lets the driver keep drawing last frame's data while we write this one's.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(T)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data());
}

// Uploads `image` and every smaller level down to 1x1 into the bound texture. The levels are averaged here:
// a software driver makes them with a blit program it has to compile and then rasterise, the slowest step
// of a first frame that shows an image.
void UploadMipmaps(const Image& image)
{
    const Image* level = &image;
    Image smaller;
    for (GLint index = 0;; ++index)
    {
        // GL treats a mipmapped texture as complete only when each level halves the one before,
        // rounded down and never below 1, until 1x1. An 8x2 image therefore needs 4x1, 2x1 and 1x1
        // after it.
        glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, level->Width(), level->Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, level->Bytes().data());
        if (level->Width() <= 1 && level->Height() <= 1)
        {
            return;
        }
        // From the second turn on, `level` points at `smaller` itself, so the half-size image has
        // to be finished before the assignment replaces the pixels it was made from.
        smaller = level->HalfSize();
        level = &smaller;
    }
}

// The 2D fragment shader built for one UiMode: its define goes right after the version line.
std::string UiFragmentSource(int mode)
{
    const std::string source = shaders::kUiFragment;
    // GLSL wants the version directive ahead of everything but comments and blank space, so the
    // define cannot simply be put in front. This relies on the version being the source's first
    // line; for mode 2, the second line becomes "#define UI_MODE 2".
    const std::size_t body = source.find('\n') + 1;
    return source.substr(0, body) + "#define UI_MODE " + std::to_string(mode) + "\n" + source.substr(body);
}

// Calls `draw(mode, first, count)` for each stretch of `batch`'s quads that share a shading mode.
template <class Draw>
void ForEachModeRun(const std::vector<RenderQueue::UiVertex>& vertices, const RenderQueue::UiBatch& batch,
                    const Draw& draw)
{
    constexpr std::uint32_t kQuad = 6;
    const std::uint32_t end = batch.first + batch.count;
    for (std::uint32_t first = batch.first; first < end;)
    {
        // Only a quad's first vertex is looked at, so its six vertices must carry the same mode.
        // With first = 12, count = 18 and quad modes 0, 0, 1, the calls are draw(0, 12, 12) and
        // draw(1, 24, 6). Runs keep the order of the quads, which blending depends on.
        const float mode = vertices[first].mode;
        std::uint32_t last = first + kQuad;
        while (last < end && vertices[last].mode == mode)
        {
            last += kQuad;
        }
        // The clamp keeps a batch whose count is not a multiple of six from drawing vertices of
        // the next batch.
        draw(static_cast<int>(mode), first, std::min(last, end) - first);
        first = last;
    }
}

// Whether the 2D layer's first quad is an unrotated opaque plain colour over the whole viewport, so that
// nothing drawn before it can show.
bool OpensWithOpaqueCover(const std::vector<RenderQueue::UiVertex>& vertices, const glm::ivec2& viewport)
{
    constexpr std::size_t kQuad = 6;
    if (vertices.size() < kQuad || vertices.front().mode != static_cast<float>(RenderQueue::UiMode::Solid) ||
        vertices.front().color.a < 1.0f)
    {
        return false;
    }
    glm::vec2 low = vertices.front().position;
    glm::vec2 high = low;
    for (std::size_t i = 1; i < kQuad; ++i)
    {
        low = glm::min(low, vertices[i].position);
        high = glm::max(high, vertices[i].position);
    }
    // Every corner on the bounding box's corners: the quad is its own bounding box, not a turned one.
    for (std::size_t i = 0; i < kQuad; ++i)
    {
        // Exact comparison works because low and high are copies of coordinates of these same
        // vertices. A square turned by 45 degrees has a corner halfway along a side of its box,
        // such as (50, 0) in a box from 0 to 100, and is rejected.
        const glm::vec2 corner = vertices[i].position;
        if ((corner.x != low.x && corner.x != high.x) || (corner.y != low.y && corner.y != high.y))
        {
            return false;
        }
    }
    // Overhang is fine: for an 800x600 viewport, a quad from (-1, -1) to (801, 601) covers it,
    // while one ending at x = 799 does not.
    return low.x <= 0.0f && low.y <= 0.0f && high.x >= static_cast<float>(viewport.x) &&
           high.y >= static_cast<float>(viewport.y);
}

} // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(std::shared_ptr<const Font> font, const RenderOptions& options)
{
    // glGetString gives null when no context is current; testing that first keeps the version
    // query from running without one.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version == nullptr || !HasRequiredContext())
    {
        RK_LOG_ERROR("Renderer: needs a current OpenGL 3.3 core context (have {})",
                     version ? version : "none");
        return nullptr;
    }
    std::unique_ptr<GlRenderer> renderer(new GlRenderer(options));
    // The font is needed only during this call: its atlas is copied into a texture and no
    // reference is kept, so the caller may release it afterwards.
    if (!renderer->Initialise(font.get()))
    {
        // The half-made renderer is destroyed here. Its GL names that were never generated are
        // still 0, which the glDelete calls ignore.
        return nullptr;
    }
    RK_LOG_INFO("Renderer: OpenGL {} on {}", version,
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return renderer;
}

GlRenderer::GlRenderer(const RenderOptions& options)
    : m_MeshProgram("mesh", shaders::kMeshVertex, shaders::kMeshFragment),
      m_ShadowProgram("shadow", shaders::kShadowVertex, shaders::kShadowFragment),
      m_SkyProgram("sky", shaders::kSkyVertex, shaders::kSkyFragment),
      m_EffectProgram("effect", shaders::kEffectVertex, shaders::kEffectFragment), m_Options(options)
{
    // A program's position in the vector is its mode number; DrawUiRun indexes by it, so the order
    // must stay as it is.
    for (int mode = 0; mode < RenderQueue::kUiModeCount; ++mode)
    {
        m_UiPrograms.emplace_back("ui " + std::to_string(mode), shaders::kUiVertex, UiFragmentSource(mode));
    }
}

bool GlRenderer::Initialise(const Font* font)
{
    // Every frame draws the sky; building it here also proves the driver takes our shaders before the
    // app commits to a window.
    if (!m_SkyProgram.Get())
    {
        return false;
    }
    m_Multisample = std::make_unique<MultisampleTarget>(m_Options.samples);
    // The shadow pass's own instance buffer is not made here but in CastersInView, the first time
    // a frame culls its casters.
    glGenBuffers(1, &m_InstanceBuffer);
    CreateStreamArrays();
    CreateBuiltInTextures(font);
    return true;
}

// Has to run while the context the objects were made in is still current. Members that own GL
// objects, such as the meshes and the shadow map, are destroyed after this body, so the context
// must outlast them too.
GlRenderer::~GlRenderer()
{
    for (const auto& [id, texture] : m_Textures)
    {
        glDeleteTextures(1, &texture);
    }
    glDeleteTextures(1, &m_WhiteTexture);
    glDeleteTextures(1, &m_FontTexture);
    glDeleteBuffers(1, &m_InstanceBuffer);
    glDeleteBuffers(1, &m_ShadowInstanceBuffer);
    glDeleteBuffers(1, &m_EffectBuffer);
    glDeleteBuffers(1, &m_UiBuffer);
    glDeleteVertexArrays(1, &m_EmptyArray);
    glDeleteVertexArrays(1, &m_EffectArray);
    glDeleteVertexArrays(1, &m_UiArray);
}

void GlRenderer::CreateStreamArrays()
{
    // A core profile refuses to draw with no vertex array bound, even when the shader reads no
    // attributes.
    glGenVertexArrays(1, &m_EmptyArray);

    using Effect = EffectGeometry::Vertex;
    glGenVertexArrays(1, &m_EffectArray);
    glGenBuffers(1, &m_EffectBuffer);
    glBindVertexArray(m_EffectArray);
    // A vertex array records the buffer bound at the moment each attribute is set up, so the array
    // and then the buffer must be bound before these calls. Stream can later refill the buffer
    // without repeating them.
    glBindBuffer(GL_ARRAY_BUFFER, m_EffectBuffer);
    EnableFloatAttribute(0, 3, sizeof(Effect), offsetof(Effect, position));
    EnableFloatAttribute(1, 4, sizeof(Effect), offsetof(Effect, color));
    EnableFloatAttribute(2, 2, sizeof(Effect), offsetof(Effect, uv));
    EnableFloatAttribute(3, 1, sizeof(Effect), offsetof(Effect, disc));

    using Ui = RenderQueue::UiVertex;
    glGenVertexArrays(1, &m_UiArray);
    glGenBuffers(1, &m_UiBuffer);
    glBindVertexArray(m_UiArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_UiBuffer);
    // The vertex's mode is not among the attributes: ForEachModeRun reads it on the CPU to choose
    // a program.
    EnableFloatAttribute(0, 2, sizeof(Ui), offsetof(Ui, position));
    EnableFloatAttribute(1, 2, sizeof(Ui), offsetof(Ui, uv));
    EnableFloatAttribute(2, 2, sizeof(Ui), offsetof(Ui, local));
    EnableFloatAttribute(3, 4, sizeof(Ui), offsetof(Ui, color));
    EnableFloatAttribute(4, 4, sizeof(Ui), offsetof(Ui, color2));
    EnableFloatAttribute(5, 4, sizeof(Ui), offsetof(Ui, shape));
    glBindVertexArray(0);
}

void GlRenderer::CreateBuiltInTextures(const Font* font)
{
    // Rows are tightly packed. With the default alignment of 4, a one-byte-per-pixel atlas 5
    // pixels wide would be read as 8 bytes per row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::uint32_t white = 0xFFFFFFFFu;
    glGenTextures(1, &m_WhiteTexture);
    glBindTexture(GL_TEXTURE_2D, m_WhiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    // GL's default minification filter expects mipmaps; a texture with a single level would be
    // incomplete under it and would not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // Without a font the atlas is one empty texel, so text reads as fully outside every glyph.
    const std::uint8_t empty = 0;
    glGenTextures(1, &m_FontTexture);
    glBindTexture(GL_TEXTURE_2D, m_FontTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font ? font->AtlasWidth() : 1, font ? font->AtlasHeight() : 1, 0,
                 GL_RED, GL_UNSIGNED_BYTE, font ? font->Atlas().data() : &empty);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

TextureId GlRenderer::CreateTexture(const Image& image)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    UploadMipmaps(image);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Ids come from a counter that starts above kFontTexture and only goes up, so destroying a
    // texture does not free its id for another image.
    const TextureId id = m_NextTexture++;
    m_Textures.emplace(id, texture);
    return id;
}

void GlRenderer::DestroyTexture(TextureId texture)
{
    // An id that is unknown or already destroyed is ignored.
    const auto found = m_Textures.find(texture);
    if (found != m_Textures.end())
    {
        glDeleteTextures(1, &found->second);
        m_Textures.erase(found);
    }
}

GLuint GlRenderer::TextureOrWhite(TextureId texture) const
{
    // kFontTexture is not in the map either, so a batch carrying it gets the white texture here;
    // DrawUi binds the atlas separately, on the second unit.
    const auto found = m_Textures.find(texture);
    return found != m_Textures.end() ? found->second : m_WhiteTexture;
}

GlRenderer::Residency GlRenderer::Resident() const
{
    Residency residency;
    // Asks IsBuilt rather than Get, so that taking the count does not itself build a program.
    for (const LazyProgram* program : {&m_MeshProgram, &m_ShadowProgram, &m_SkyProgram, &m_EffectProgram})
    {
        residency.programs += program->IsBuilt() ? 1 : 0;
    }
    for (const LazyProgram& program : m_UiPrograms)
    {
        residency.programs += program.IsBuilt() ? 1 : 0;
    }
    for (const std::unique_ptr<GpuMesh>& mesh : m_Meshes)
    {
        residency.meshes += mesh ? 1 : 0;
    }
    residency.shadowMap = m_ShadowMap != nullptr;
    residency.multisampleStorage = m_Multisample->HasStorage();
    return residency;
}

const GpuMesh& GlRenderer::MeshOf(MeshKind kind)
{
    // `kind` must be below kMeshKindCount, as the index is not checked. A filled slot is not
    // replaced later, so the returned reference holds for the renderer's lifetime.
    std::unique_ptr<GpuMesh>& mesh = m_Meshes[static_cast<std::size_t>(kind)];
    if (!mesh)
    {
        mesh = std::make_unique<GpuMesh>(Mesh::Create(kind));
    }
    return *mesh;
}

const ShadowMap& GlRenderer::ShadowTarget()
{
    if (!m_ShadowMap)
    {
        m_ShadowMap = std::make_unique<ShadowMap>(m_Options.shadowResolution);
        // An incomplete map is kept as well, so the attempt and the warning happen once and not
        // every frame. Callers that want to draw into it must ask IsComplete themselves.
        if (!m_ShadowMap->IsComplete())
        {
            RK_LOG_WARN("Renderer: the shadow target is not supported; drawing without shadows");
        }
    }
    return *m_ShadowMap;
}

void GlRenderer::Render(const RenderQueue& frame, const glm::ivec2& viewport)
{
    m_Stats = CountSubmissions(frame);
    m_Viewport = viewport;
    const CameraView& camera = frame.Camera();
    // A window of zero height would divide by zero; it gets a square aspect instead.
    const float aspect =
        viewport.y > 0 ? static_cast<float>(viewport.x) / static_cast<float>(viewport.y) : 1.0f;
    const glm::mat4 viewProjection = camera.Projection(aspect) * camera.View();

    // From here on the batcher holds only the meshes that passed culling, so meshBatches and
    // hasMeshes speak of what may be visible, not of all that was submitted. It must be built
    // before UploadInstances, which sends its instances to the buffer both mesh passes can draw
    // from.
    m_Batcher.Build(MeshesInView(frame, viewProjection), camera);
    m_Stats.meshBatches =
        static_cast<std::uint32_t>(m_Batcher.Opaque().size() + m_Batcher.Transparent().size());
    m_Effects.Build(frame.Lines(), frame.Particles(), camera);
    const bool hasMeshes = m_Stats.meshBatches > 0;
    // All zeros is the mark for "no shadows" that DrawMeshes tests for.
    glm::mat4 lightViewProjection(0.0f);
    if (hasMeshes)
    {
        UploadInstances();
        lightViewProjection = DrawShadowPass(frame, viewProjection, aspect);
    }

    // Only meshes and effects have edges to antialias: a sky alone is drawn straight to the screen (the
    // same picture, but for the resolve's rounding of a few pixels by one level) with no target to fill.
    // The 2D layer is drawn after the resolve: its shapes and text antialias themselves in the shader.
    const bool hasScene = hasMeshes || !m_Effects.Vertices().empty();
    const bool multisampled = hasScene && m_Multisample->Begin(viewport);
    if (!multisampled)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, viewport.x, viewport.y);
    // glClear obeys the depth mask: with depth writes off, the old depth values would survive the
    // clear.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // A menu's opaque backdrop hides the sky completely: a software rasteriser would shade it for nothing.
    if (hasScene || !OpensWithOpaqueCover(frame.UiVertices(), viewport))
    {
        DrawSky(frame, viewProjection);
    }
    if (hasMeshes)
    {
        DrawMeshes(frame, viewProjection, lightViewProjection);
    }
    DrawEffects(viewProjection);
    if (multisampled)
    {
        m_Multisample->ResolveToScreen();
    }
    DrawUi(frame);
    glBindVertexArray(0);
    // The frame goes to the driver now: an offscreen surface's swap does not send it, and a frame that
    // switches no framebuffer would otherwise pile up behind the next ones in a software driver.
    glFlush();
    m_HasFrame = true;
}

void GlRenderer::UploadInstances()
{
    Stream(m_InstanceBuffer, m_Batcher.Instances());
}

const std::vector<RenderQueue::MeshItem>& GlRenderer::MeshesInView(const RenderQueue& frame,
                                                                   const glm::mat4& viewProjection)
{
    if (!m_Options.cullOutsideView)
    {
        return frame.Meshes();
    }
    const ViewVolume view(viewProjection);
    // The result refers either to the frame's own list or to this reused member, so it is good
    // only until the next call; Render batches it at once.
    m_InView.clear();
    std::copy_if(frame.Meshes().begin(), frame.Meshes().end(), std::back_inserter(m_InView),
                 [&](const RenderQueue::MeshItem& item) { return view.MayContain(item.mesh, item.world); });
    return m_InView;
}

const MeshBatcher& GlRenderer::CastersInView(const RenderQueue& frame, const glm::mat4& viewProjection,
                                             const glm::mat4& lightViewProjection, GLuint& instances)
{
    // Without culling the shadow pass draws the scene's batches, already uploaded by
    // UploadInstances, and leaves it to DrawBatches to skip the non-casters.
    instances = m_InstanceBuffer;
    if (!m_Options.cullOutsideView)
    {
        return m_Batcher;
    }
    // A caster off the screen still shadows what is on it: it stays while its shadow may reach the view.
    // The margin covers the texels the shadow's filter reads around it.
    const ViewVolume light(lightViewProjection);
    const ViewVolume view(viewProjection);
    const glm::vec3 towardsGround = frame.Light().direction;
    // World size of one shadow texel. The row's length is how much clip-space x changes per world
    // unit, and clip space is 2 wide: a length of 0.1 means 20 world units across the map, so at
    // 1000 texels each is 0.02 and the margin below is 0.06.
    const float texel = 2.0f / (glm::length(glm::vec3(glm::row(lightViewProjection, 0))) *
                                static_cast<float>(m_ShadowMap->Resolution()));
    m_CastersInView.clear();
    // Starts from every submitted mesh, not from m_InView, which has already lost the casters that
    // stand off the screen.
    for (const RenderQueue::MeshItem& item : frame.Meshes())
    {
        if (!item.material.transparent && item.material.castShadows &&
            light.MayContain(item.mesh, item.world) &&
            view.MayShadow(item.mesh, item.world, towardsGround, 3.0f * texel))
        {
            m_CastersInView.push_back(item);
        }
    }
    m_ShadowBatcher.Build(m_CastersInView, CameraView());
    if (m_ShadowInstanceBuffer == 0)
    {
        glGenBuffers(1, &m_ShadowInstanceBuffer);
    }
    Stream(m_ShadowInstanceBuffer, m_ShadowBatcher.Instances());
    instances = m_ShadowInstanceBuffer;
    return m_ShadowBatcher;
}

glm::mat4 GlRenderer::DrawShadowPass(const RenderQueue& frame, const glm::mat4& viewProjection, float aspect)
{
    const LightSetup& light = frame.Light();
    // The checks run left to right, so the shadow map is not created here for a light without
    // shadows. With culling, an empty opaque list means no opaque mesh is in view, and casters off
    // the screen are then not drawn either.
    if (!light.shadows || m_Batcher.Opaque().empty() || !ShadowTarget().IsComplete())
    {
        return glm::mat4(0.0f);
    }
    const ShaderProgram* program = m_ShadowProgram.Get();
    if (!program)
    {
        return glm::mat4(0.0f);
    }
    const glm::mat4 lightViewProjection =
        ShadowMap::FitLight(frame.Camera(), aspect, light, m_ShadowMap->Resolution());
    GLuint instances = 0;
    const MeshBatcher& casters = CastersInView(frame, viewProjection, lightViewProjection, instances);
    m_ShadowMap->BeginPass();
    // The previous frame may have ended in DrawUi, which leaves the depth test off and blending
    // on.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Floors are single-sided, so both faces are drawn; the offset keeps lit surfaces off their own depth.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light by twice the polygon's depth slope plus four of
    // the smallest depth steps, so steeply lit surfaces get more.
    glPolygonOffset(2.0f, 4.0f);
    program->Use();
    program->Set("uLightViewProjection", lightViewProjection);
    DrawBatches(casters.Opaque(), instances, *program, true);
    glDisable(GL_POLYGON_OFFSET_FILL);
    return lightViewProjection;
}

void GlRenderer::DrawSky(const RenderQueue& frame, const glm::mat4& viewProjection)
{
    const SkyGradient& sky = frame.Sky();
    // Turning the depth test off also stops depth writes, so the cleared depth stays and whatever
    // is drawn next can cover the sky.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // Dereferenced without a check because Initialise fails, and Create returns null, when this
    // program does not build.
    const ShaderProgram& program = *m_SkyProgram.Get();
    program.Use();
    program.Set("uInverseViewProjection", glm::inverse(viewProjection));
    program.Set("uTop", sky.top);
    program.Set("uHorizon", sky.horizon);
    program.Set("uBottom", sky.bottom);
    glBindVertexArray(m_EmptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++m_Stats.drawCalls;
    m_Stats.triangles += 1;
}

void GlRenderer::DrawMeshes(const RenderQueue& frame, const glm::mat4& viewProjection,
                            const glm::mat4& lightViewProjection)
{
    const LightSetup& light = frame.Light();
    const SkyGradient& sky = frame.Sky();
    const ShaderProgram* program = m_MeshProgram.Get();
    if (!program)
    {
        return;
    }
    // Exact comparison is enough, since DrawShadowPass returns a literal zero matrix for an
    // unshadowed frame.
    const bool shadows = lightViewProjection != glm::mat4(0.0f);
    // The program samples the shadow map even when the light casts none, so it always has one to read.
    const ShadowMap& shadowMap = ShadowTarget();
    program->Use();
    program->Set("uViewProjection", viewProjection);
    program->Set("uLightViewProjection", lightViewProjection);
    program->Set("uToLight", -glm::normalize(light.direction));
    program->Set("uLightColor", light.color * light.intensity);
    program->Set("uAmbient", light.ambient);
    program->Set("uShadows", shadows ? 1 : 0);
    program->Set("uShadowStrength", light.shadowStrength);
    program->Set("uShadowTexel", glm::vec2(1.0f / static_cast<float>(shadowMap.Resolution())));
    program->Set("uShadowMap", kSecondUnit);
    program->Set("uEye", frame.Camera().Position());
    program->Set("uFogColor", sky.horizon);
    program->Set("uFogRange", glm::vec2(sky.fogStart, sky.fogEnd));
    glActiveTexture(GL_TEXTURE0 + kSecondUnit);
    glBindTexture(GL_TEXTURE_2D, shadowMap.Texture());
    glActiveTexture(GL_TEXTURE0 + kColorUnit);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // A view that mirrors the scene (cameras of scenes authored with +Z forward) flips on-screen winding.
    const bool mirrored = glm::determinant(glm::mat3(frame.Camera().View())) < 0.0f;
    glFrontFace(mirrored ? GL_CW : GL_CCW);
    DrawBatches(m_Batcher.Opaque(), m_InstanceBuffer, *program, false);

    EnableAlphaBlending();
    // Transparent meshes come after the opaque ones and are tested against their depth but write
    // none, so one transparent surface does not cut away another drawn later behind it.
    glDepthMask(GL_FALSE);
    DrawBatches(m_Batcher.Transparent(), m_InstanceBuffer, *program, false);
    // Put back because later passes and the next frame's clear rely on depth writes being
    // possible.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
}

void GlRenderer::DrawBatches(const std::vector<MeshBatcher::Batch>& batches, GLuint instances,
                             const ShaderProgram& program, bool shadowPass)
{
    for (const MeshBatcher::Batch& batch : batches)
    {
        if (shadowPass && !batch.material.castShadows)
        {
            continue;
        }
        if (!shadowPass)
        {
            program.Set("uLit", batch.material.lit ? 1 : 0);
        }
        const GpuMesh& mesh = MeshOf(batch.mesh);
        // OpenGL 3.3 has no draw call that starts at a given instance, so the instance attributes
        // are pointed at the batch's first instance before each draw.
        mesh.BindInstances(instances, batch.first);
        mesh.DrawInstanced(static_cast<GLsizei>(batch.count));
        ++m_Stats.drawCalls;
        m_Stats.triangles += mesh.TriangleCount() * batch.count;
    }
}

void GlRenderer::DrawEffects(const glm::mat4& viewProjection)
{
    const auto& vertices = m_Effects.Vertices();
    // With no lines or particles, Get is not called, so the effect program is not built for frames
    // that do not need it.
    const ShaderProgram* program = vertices.empty() ? nullptr : m_EffectProgram.Get();
    if (!program)
    {
        return;
    }
    Stream(m_EffectBuffer, vertices);
    glEnable(GL_DEPTH_TEST);
    // Effects are hidden by nearer opaque meshes but leave no depth, so overlapping particles all
    // blend.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    EnableAlphaBlending();
    program->Use();
    program->Set("uViewProjection", viewProjection);
    glBindVertexArray(m_EffectArray);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++m_Stats.drawCalls;
    m_Stats.triangles += vertices.size() / 3;
    glDepthMask(GL_TRUE);
}

void GlRenderer::DrawUi(const RenderQueue& frame)
{
    const auto& vertices = frame.UiVertices();
    if (vertices.empty())
    {
        return;
    }
    Stream(m_UiBuffer, vertices);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    EnableAlphaBlending();
    glActiveTexture(GL_TEXTURE0 + kSecondUnit);
    glBindTexture(GL_TEXTURE_2D, m_FontTexture);
    glActiveTexture(GL_TEXTURE0 + kColorUnit);
    glBindVertexArray(m_UiArray);
    // All vertices are uploaded once and batches only name ranges in them. Batches are drawn in
    // queue order with no depth test, so later ones lie on top.
    for (const RenderQueue::UiBatch& batch : frame.UiBatches())
    {
        glBindTexture(GL_TEXTURE_2D, TextureOrWhite(batch.texture));
        ForEachModeRun(vertices, batch,
                       [this](int mode, std::uint32_t first, std::uint32_t count)
                       { DrawUiRun(mode, first, count); });
    }
}

void GlRenderer::DrawUiRun(int mode, std::uint32_t first, std::uint32_t count)
{
    // A mode out of range, or one whose program did not build, drops just this run of quads.
    const ShaderProgram* program = mode >= 0 && mode < RenderQueue::kUiModeCount
                                       ? m_UiPrograms[static_cast<std::size_t>(mode)].Get()
                                       : nullptr;
    if (!program)
    {
        return;
    }
    program->Use();
    // Uniforms belong to a program and each mode has its own, so they are set for every run.
    program->Set("uViewport", glm::vec2(m_Viewport));
    program->Set("uTexture", kColorUnit);
    program->Set("uFont", kSecondUnit);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
    ++m_Stats.drawCalls;
    m_Stats.triangles += count / 3;
}

std::optional<Image> GlRenderer::ReadPixels() const
{
    // Also covers a last frame drawn for a minimised window, which has no pixels to read.
    if (!m_HasFrame || m_Viewport.x <= 0 || m_Viewport.y <= 0)
    {
        return std::nullopt;
    }
    Image image(m_Viewport.x, m_Viewport.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_Viewport.x, m_Viewport.y, GL_RGBA, GL_UNSIGNED_BYTE, image.MutableBytes().data());
    // OpenGL returns the bottom row first, while Image keeps the top row first.
    image.FlipVertically();
    // Alpha is every fourth byte, starting at index 3; it is forced opaque whatever the
    // framebuffer held.
    for (std::size_t i = 3; i < image.MutableBytes().size(); i += 4)
    {
        image.MutableBytes()[i] = 255;
    }
    return image;
}

} // namespace rk
