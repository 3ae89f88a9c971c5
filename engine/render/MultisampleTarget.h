#pragma once
// The offscreen multisampled target the 3D scene is drawn into, so mesh edges are antialiased.

#include "engine/render/GlHeaders.h"
#include <glm/vec2.hpp>

namespace rk
{

// Multisampled colour and depth renderbuffers, resolved into the default framebuffer after the scene.
class MultisampleTarget
{
public:
    // A target of up to `samples` samples per pixel (fewer when the driver allows fewer); needs a current
    // context. Storage is made on the first Begin.
    explicit MultisampleTarget(int samples = 4);
    // Frees the target.
    ~MultisampleTarget();
    MultisampleTarget(const MultisampleTarget&) = delete;
    MultisampleTarget& operator=(const MultisampleTarget&) = delete;

    // Binds the target at `size`, remaking its storage when the size changed; false (nothing bound) when
    // the driver cannot make one, and the caller draws straight to the screen instead.
    bool Begin(const glm::ivec2& size);
    // Resolves the drawn samples into the default framebuffer and leaves that bound.
    void ResolveToScreen() const;
    // Samples per pixel in use (0 when multisampling is unavailable).
    int Samples() const { return m_Samples; }
    // Whether storage has been made (by a Begin).
    bool HasStorage() const { return m_Framebuffer != 0; }

private:
    // Makes storage of `size`; false when the framebuffer is incomplete.
    bool Allocate(const glm::ivec2& size);
    // Frees the storage.
    void Release();

    // Samples per pixel; 0 when multisampling is unavailable.
    int m_Samples;
    // The multisampled framebuffer.
    GLuint m_Framebuffer = 0;
    // Its colour renderbuffer.
    GLuint m_Color = 0;
    // Its depth renderbuffer.
    GLuint m_Depth = 0;
    // Size the storage was made for.
    glm::ivec2 m_Size{0, 0};
    // Whether the driver accepted the framebuffer.
    bool m_Complete = false;
};

} // namespace rk
