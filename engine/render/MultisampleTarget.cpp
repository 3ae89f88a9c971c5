/*
 * Draws the scene into multisampled renderbuffers and then resolves their colour to the screen. A
 * frame calls Begin, draws, and calls ResolveToScreen only if Begin returned true. Storage is made
 * lazily and kept until the size changes, and a sample count of 0 marks multisampling as off for
 * good.
 */
#include "engine/render/MultisampleTarget.h"

#include "engine/log/Log.h"

#include <algorithm>

namespace rk
{

MultisampleTarget::MultisampleTarget(int samples)
{
    // Starts at 0 so that a query that writes nothing turns multisampling off.
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // A single sample is no better than drawing to the screen directly.
    m_Samples = most >= 2 ? std::min(samples, static_cast<int>(most)) : 0;
}

MultisampleTarget::~MultisampleTarget()
{
    // Makes GL calls, so the context must still be current here.
    Release();
}

bool MultisampleTarget::Begin(const glm::ivec2& size)
{
    if (m_Samples == 0 || size.x <= 0 || size.y <= 0)
    {
        return false;
    }
    if (size != m_Size)
    {
        m_Complete = Allocate(size);
        if (!m_Complete)
        {
            // Not retried every frame: a driver that refuses once refuses again.
            RK_LOG_WARN("Renderer: no {}x multisampled target at {}x{}; drawing without antialiasing",
                        m_Samples, size.x, size.y);
            m_Samples = 0;
            Release();
            return false;
        }
    }
    // Needed after a fresh Allocate too, which leaves the default framebuffer bound.
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    return m_Complete;
}

void MultisampleTarget::ResolveToScreen() const
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Source and destination rectangles match, as a multisample resolve needs. Depth is not
    // copied, so later drawing to the screen cannot test against the scene's depth.
    glBlitFramebuffer(0, 0, m_Size.x, m_Size.y, 0, 0, m_Size.x, m_Size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool MultisampleTarget::Allocate(const glm::ivec2& size)
{
    Release();
    m_Size = size;
    glGenRenderbuffers(1, &m_Color);
    glBindRenderbuffer(GL_RENDERBUFFER, m_Color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, m_Samples, GL_RGBA8, size.x, size.y);
    glGenRenderbuffers(1, &m_Depth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_Depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, m_Samples, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &m_Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_Depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

void MultisampleTarget::Release()
{
    // GL ignores the name 0, so this also works before any storage exists.
    glDeleteFramebuffers(1, &m_Framebuffer);
    glDeleteRenderbuffers(1, &m_Color);
    glDeleteRenderbuffers(1, &m_Depth);
    m_Framebuffer = m_Color = m_Depth = 0;
    // A zero size differs from every size Begin accepts, which forces a new Allocate.
    m_Size = {0, 0};
}

} // namespace rk
