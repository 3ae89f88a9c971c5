#pragma once
// Which per-frame pass drives a frame-driven helper.

#include "engine/scene/EnumNames.h"

namespace QuorvelSDKSlim
{

// The step a SimpleRotator turns in.
enum class eUpdateType
{
    // Every frame.
    Update = 0,
    // Every fixed physics step.
    FixedUpdate = 1,
    // Every frame, after all frame updates.
    LateUpdate = 2,
};

} // namespace QuorvelSDKSlim

// Scene files name the update types.
template <>
struct rk::EnumNames<QuorvelSDKSlim::eUpdateType>
{
    // The names, in enumerator order.
    static constexpr EnumName<QuorvelSDKSlim::eUpdateType> entries[] = {
        {QuorvelSDKSlim::eUpdateType::Update, "Update"},
        {QuorvelSDKSlim::eUpdateType::FixedUpdate, "FixedUpdate"},
        {QuorvelSDKSlim::eUpdateType::LateUpdate, "LateUpdate"}};
};
