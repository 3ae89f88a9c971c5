#pragma once
// Registration of the video module's component and asset types with the scene's type registry.

namespace rk
{

// Registers VideoPlayer and the VideoClip asset type; safe to call again.
void RegisterVideoTypes();

} // namespace rk
