/*
 * Builds a square depth texture with a framebuffer around it, and works out the matrix that
 * decides which part of the world is drawn into it. The constructor makes both GL objects once,
 * and BeginPass makes them the current target for a depth pass. FitLight touches no GL state: it
 * wraps a sphere around the near part of the camera's view and looks at it along the light. Its
 * resolution has to equal that of the map drawn into, or the texel snapping misses the real texel
 * grid.
 */
#include "engine/render/ShadowMap.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>

namespace rk
{
namespace
{

// Casters up to this far behind the fitted region (towards the sun) still throw shadows into it.
constexpr float kCasterMargin = 40.0f;

#ifdef __EMSCRIPTEN__
// WebGL 2 takes a 24-bit depth texture only as unsigned integers.
constexpr GLenum kDepthPixelType = GL_UNSIGNED_INT;
#else
constexpr GLenum kDepthPixelType = GL_FLOAT;
#endif

} // namespace

ShadowMap::ShadowMap(int resolution) : m_Resolution(resolution)
{
    glGenTextures(1, &m_Texture);
    glBindTexture(GL_TEXTURE_2D, m_Texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution, resolution, 0, GL_DEPTH_COMPONENT,
                 kDepthPixelType, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a sampler2DShadow lookup returns the result of the depth test instead of
    // the depth, and linear filtering blends neighbouring results into a soft edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &m_Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_Texture, 0);
    // The one call both desktop OpenGL and OpenGL ES have for "no colour output".
    const GLenum noColour = GL_NONE;
    glDrawBuffers(1, &noColour);
    glReadBuffer(GL_NONE);
    // The check reads whatever framebuffer is bound, so it has to come before the unbind.
    m_Complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap()
{
    glDeleteFramebuffers(1, &m_Framebuffer);
    glDeleteTextures(1, &m_Texture);
}

// Leaves its framebuffer and viewport in place, so the caller sets its own again afterwards. The
// clear obeys the depth mask, so depth writes must be on.
void ShadowMap::BeginPass() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    glViewport(0, 0, m_Resolution, m_Resolution);
    glClear(GL_DEPTH_BUFFER_BIT);
}

glm::mat4 ShadowMap::FitLight(const CameraView& camera, float aspect, const LightSetup& light, int resolution)
{
    // The slice reaches at least one unit past the near plane, which keeps its depth above zero
    // for small shadow distances, unless the camera's own far plane is nearer. A distance of 50
    // with a far plane of 200 gives 50.
    const float farPlane =
        std::min(camera.FarPlane(), std::max(light.shadowDistance, camera.NearPlane() + 1.0f));
    const glm::mat4 slice =
        glm::perspective(glm::radians(camera.FieldOfView()), aspect, camera.NearPlane(), farPlane);
    const glm::mat4 toWorld = glm::inverse(slice * camera.View());
    glm::vec3 corners[8];
    glm::vec3 center(0.0f);
    for (int i = 0; i < 8; ++i)
    {
        // The bits of i pick the corner: i = 5 is binary 101 and gives (1, -1, 1), right, bottom,
        // far.
        const glm::vec4 ndc((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f, 1.0f);
        const glm::vec4 world = toWorld * ndc;
        corners[i] = glm::vec3(world) / world.w;
        center += corners[i] / 8.0f;
    }
    // A sphere has the same size whichever way the camera turns, unlike a box fitted to the
    // corners.
    float radius = 0.0f;
    for (const glm::vec3& corner : corners)
    {
        radius = std::max(radius, glm::distance(center, corner));
    }
    // A radius that only changes in whole units keeps the texel size steady from frame to frame.
    radius = std::ceil(radius);

    const glm::vec3 direction = glm::normalize(light.direction);
    // lookAt breaks down when the up vector is parallel to the view, so a nearly vertical light
    // uses z.
    const glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 view = glm::lookAt(center - direction * (radius + kCasterMargin), center, up);
    // With radius 30 the eye stands 70 before the centre, so the sphere fills depths 40 to 100 and
    // casters use 0 to 40.
    glm::mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.0f, 2.0f * radius + kCasterMargin);

    const float halfResolution = static_cast<float>(resolution) * 0.5f;
    // Finds where the world origin falls in texels, then shifts the projection so it lands on a
    // whole one. At resolution 2048, a clip x of 0.3 is 307.2 texels, so the shift is -0.2 / 1024.
    // No divide by w is needed because an orthographic projection leaves it at 1.
    const glm::vec4 origin = projection * view * glm::vec4(0, 0, 0, 1) * halfResolution;
    const glm::vec2 snap = (glm::round(glm::vec2(origin)) - glm::vec2(origin)) / halfResolution;
    projection[3][0] += snap.x;
    projection[3][1] += snap.y;
    return projection * view;
}

} // namespace rk
