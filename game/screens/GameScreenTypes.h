#pragma once
// Registration of the game's screens with the scene loader.

// Registers the five screens under their class names (idempotent).
void RegisterGameScreenTypes();
