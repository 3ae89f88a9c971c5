#pragma once
// Registration of the camera, progress, heads-up display and level-content component types with the scene
// loader.

// Registers the camera manager, camera behaviour, progress manager, tile support, heads-up display and level
// number labels.
void RegisterGameplayCameraTypes();
