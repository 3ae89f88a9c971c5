#pragma once
// Registration of the enemies, obstacles, pools and world effects with the scene loader.

// Registers the enemy, floor, finish-target, tile, cube, pool-manager and world-effect components
// (idempotent).
void RegisterGameplayWorldTypes();
