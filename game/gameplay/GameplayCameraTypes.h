#pragma once
// Registration of the camera, progress and level-content component types with the scene loader.

// Registers the camera manager, camera behaviour, progress manager, progress slider, tile support and level
// header.
void RegisterGameplayCameraTypes();
