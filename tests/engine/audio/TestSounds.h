#pragma once
// Sounds the engine's tests register by name, as a game registers its own.

namespace rk::test
{

// A short tone registered as "beep".
inline constexpr const char* kBeep = "beep";
// A longer tone registered as "hum", for looping.
inline constexpr const char* kHum = "hum";
// Length of "beep" in seconds.
inline constexpr double kBeepSeconds = 0.1;
// Length of "hum" in seconds.
inline constexpr double kHumSeconds = 1.0;

// Registers "beep" and "hum" with the audio library.
void RegisterTestSounds();

} // namespace rk::test
