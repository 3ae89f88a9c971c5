#pragma once
// The game's own sounds, synthesised in code so the game needs no sound files to be heard.

#include "engine/audio/SampleBuffer.h"

#include <string>
#include <vector>

// The sounds the game's scenes name ("kick", "catch", "click", "coin", "win", "fail", "music"), registered
// with the audio library so a clip reference finds them.
class GameSounds
{
public:
    // One sound: its clip name, its length, and how it is made.
    struct Sound
    {
        std::string name;
        double seconds = 0.0;
        rk::SampleBuffer (*make)() = nullptr;
    };

    // Every sound of the game, in a fixed order.
    static const std::vector<Sound>& All();
    // Registers every sound with the audio library, once per process (later calls keep what was made).
    static void Register();
};
