#pragma once
// Registration of the rendering component types for scene files.

namespace rk
{

// Registers MeshRenderer, Camera, Light, LineRenderer and ParticleSystem; safe to call more than once.
void RegisterRenderTypes();

} // namespace rk
