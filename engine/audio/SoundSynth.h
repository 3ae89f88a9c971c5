#pragma once
// The game's stock sounds, synthesised in code so the game needs no sound files to be heard.

#include "engine/audio/SampleBuffer.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rk
{

// Builds each stock sound from tones and noise; the same call always returns the same samples.
class SoundSynth
{
public:
    // Rate of every synthesised sound.
    static constexpr int kSampleRate = 44100;

    // A ball being kicked: a falling thump with a slap on top.
    static SampleBuffer Kick();
    // A ball landing in hands: a soft, short thud.
    static SampleBuffer Catch();
    // A button press: a tiny bright blip.
    static SampleBuffer Click();
    // A coin picked up: two rising bell tones.
    static SampleBuffer Coin();
    // A level won: a rising major arpeggio.
    static SampleBuffer Win();
    // A level lost: a falling minor line.
    static SampleBuffer Fail();
    // Background music: four bars that repeat without a seam.
    static SampleBuffer MusicLoop();

    // The names ByName knows, in a fixed order.
    static const std::vector<std::string>& Names();
    // The stock sound called `name` ("kick", "catch", "click", "coin", "win", "fail", "music").
    static std::optional<SampleBuffer> ByName(std::string_view name);
};

} // namespace rk
