#pragma once
// Every layer's component and asset types and the game's sounds, registered for scene and asset loading.

// Registers the types of every engine module, the SDK and the game, and the sounds the game's scenes name.
void RegisterAllTypes();
