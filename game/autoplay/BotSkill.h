#pragma once
// How well the autoplay bot plays.

#include <cstdint>

// The bot's skill and the seed of its mistakes.
struct BotSkill
{
    // 1 aims, steers and times the finish; 0 taps once per pass without aiming or steering; values
    // between aim off by up to (1 - level) of the worst miss, react later and steer less.
    float level = 1.f;
    // Seeds the bot's own mistakes, so a run repeats.
    std::uint32_t seed = 0;
};
