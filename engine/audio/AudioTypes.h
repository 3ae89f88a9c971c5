#pragma once
// Registration of the audio types for scene files.

namespace rk
{

// Registers the AudioSource component and clips as assets (registered sound names or files); idempotent.
void RegisterAudioTypes();

} // namespace rk
