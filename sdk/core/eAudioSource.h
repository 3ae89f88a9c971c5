#pragma once
// The sound manager's three audio outputs.

namespace QuorvelSDKSlim::SoundManagerV1
{

// Names the music, game-effects and interface-effects outputs.
enum class eAudioSource : int
{
    // The music source.
    Music = 0,
    // The gameplay effects source.
    Main = 1,
    // The interface effects source.
    Secondary = 2,
};

} // namespace QuorvelSDKSlim::SoundManagerV1
