#pragma once
// The depth texture the sun renders into, and how it is fitted around what the camera sees.

#include "engine/render/CameraView.h"
#include "engine/render/LightSetup.h"

#include "engine/render/GlHeaders.h"
#include <glm/mat4x4.hpp>

namespace rk
{

// A square depth render target sampled with hardware comparison (for filtered shadow edges).
class ShadowMap
{
public:
    // Creates a `resolution` x `resolution` depth target (needs a current context).
    explicit ShadowMap(int resolution = 2048);
    // Frees the target.
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // The world-to-light-clip matrix covering the camera's view out to the light's shadow distance,
    // snapped to whole texels so shadows do not shimmer while the camera moves.
    static glm::mat4 FitLight(const CameraView& camera, float aspect, const LightSetup& light,
                              int resolution);

    // Whether the driver accepted the target.
    bool IsComplete() const { return m_Complete; }
    // Binds the target, sets the viewport to it and clears it.
    void BeginPass() const;
    // The depth texture to sample.
    GLuint Texture() const { return m_Texture; }
    // Side length in texels.
    int Resolution() const { return m_Resolution; }

private:
    // Side length in texels.
    int m_Resolution;
    // The depth texture.
    GLuint m_Texture = 0;
    // Framebuffer rendering into it.
    GLuint m_Framebuffer = 0;
    // Whether the driver accepted the framebuffer.
    bool m_Complete = false;
};

} // namespace rk
