#pragma once
// Every layer's component and asset types, registered once for scene and asset loading.

// Registers the types of every engine module, the SDK and the game.
void RegisterAllTypes();
