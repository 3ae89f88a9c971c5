#pragma once
// Registration of the types the scene module itself provides.

namespace rk
{

// Registers the prefab asset type; safe to call more than once.
void RegisterSceneTypes();

} // namespace rk
