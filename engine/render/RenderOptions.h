#pragma once
// How much drawing a frame may spend: the full picture, or the lighter one a processor-run WebGL needs.

namespace rk
{

// The renderer's costs that can be traded for speed; the defaults draw the full picture.
struct RenderOptions
{
    // Samples per pixel of the 3D scene (below 2: drawn straight to the screen, edges aliased).
    int samples = 4;
    // Side of the square shadow map, in texels.
    int shadowResolution = 2048;
    // Meshes wholly outside the camera's view are left out of the scene pass, and casters wholly outside
    // the light's view out of the shadow pass: the same picture for less vertex work.
    bool cullOutsideView = false;

    // What this build draws with: the full picture natively, the lighter one in a browser.
    static RenderOptions ForThisPlatform();
};

} // namespace rk
