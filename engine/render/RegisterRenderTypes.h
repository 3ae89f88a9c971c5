#pragma once
// Registration of the rendering component types for scene files.

namespace rk
{

// Registers MeshRenderer, Camera, Light, LineRenderer, ParticleSystem and TextLabel; safe to call more
// than once.
void RegisterRenderTypes();

} // namespace rk
