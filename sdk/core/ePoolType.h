#pragma once
// The kinds of recycled scene objects the pool manager keeps apart.

#include "engine/scene/EnumNames.h"

#include <string>

namespace QuorvelSDKSlim
{

// One pool per value; the value's name also names the pool's holder and its objects.
enum class ePoolType : int
{
    CoinUI = 0,
    Enemy = 1,
    Player = 2,
};

// The name of `i_Type` ("Enemy"), as holders and pooled objects are named.
std::string PoolTypeName(ePoolType i_Type);

} // namespace QuorvelSDKSlim

// Files name the pool types rather than numbering them.
template <>
struct rk::EnumNames<QuorvelSDKSlim::ePoolType>
{
    // Every pool type and its name in files.
    static constexpr rk::EnumName<QuorvelSDKSlim::ePoolType> entries[] = {
        {QuorvelSDKSlim::ePoolType::CoinUI, "CoinUI"},
        {QuorvelSDKSlim::ePoolType::Enemy, "Enemy"},
        {QuorvelSDKSlim::ePoolType::Player, "Player"},
    };
};
