#pragma once
// Registration of the camera and progress component types with the scene loader.

// Registers the camera manager, camera behaviour, progress manager and progress slider.
void RegisterGameplayCameraTypes();
