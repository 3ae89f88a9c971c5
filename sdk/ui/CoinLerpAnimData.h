#pragma once
// The four steps of one coin sprite's flight: grow, hop, resize, fly to the counter.

#include "engine/scene/FieldTable.h"
#include "engine/scene/Fields.h"
#include "engine/tween/TweenTypes.h"
#include "sdk/ui/TweenData.h"

#include <glm/vec3.hpp>

namespace QuorvelSDKSlim::Animation
{

// Timings and sizes of a coin's flight, in canvas units and seconds.
struct CoinLerpAnimData
{
    // Side of the square the coin resizes to first.
    float InitialSizeDeltaAmount = 0.f;
    // Seconds of the first resize.
    float InitialSizeDeltaDuration = 0.f;
    // Easing of the first resize.
    rk::Ease InitialSizeDeltaEase = rk::Ease::Linear;
    // Anchored offset of the hop after the first resize (x and y used).
    glm::vec3 MoveOffset{0.f};
    // Seconds of the hop.
    float MoveDuration = 0.f;
    // Easing of the hop.
    rk::Ease MoveEase = rk::Ease::Linear;
    // Side of the square the coin resizes to before the flight.
    float FinalSizeDeltaAmount = 0.f;
    // Seconds of the second resize.
    float FinalSizeDeltaDuration = 0.f;
    // Easing of the second resize.
    rk::Ease FinalSizeDeltaEase = rk::Ease::Linear;
    // The flight to the target.
    TweenData FinalAnimData;

    // The record's serialised fields.
    static void DescribeFields(rk::Fields<CoinLerpAnimData>& f)
    {
        using C = CoinLerpAnimData;
        f("InitialSizeDeltaAmount", &C::InitialSizeDeltaAmount)("InitialSizeDeltaDuration",
                                                                &C::InitialSizeDeltaDuration)(
            "InitialSizeDeltaEase", &C::InitialSizeDeltaEase)("MoveOffset", &C::MoveOffset)(
            "MoveDuration", &C::MoveDuration)("MoveEase", &C::MoveEase)(
            "FinalSizeDeltaAmount", &C::FinalSizeDeltaAmount)("FinalSizeDeltaDuration",
                                                              &C::FinalSizeDeltaDuration)(
            "FinalSizeDeltaEase", &C::FinalSizeDeltaEase)("FinalAnimData", &C::FinalAnimData);
    }
};

} // namespace QuorvelSDKSlim::Animation
