#pragma once
// Registration of the ball-passing core's component types with the scene loader.

// Registers the level, teammate, catch-zone, clip-event and ball components under their file names.
void RegisterGameplayCoreTypes();
