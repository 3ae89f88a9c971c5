#pragma once
// The character skins.

#include "engine/scene/EnumNames.h"

// The five skins; their count is the range of random skin selection.
enum class eCharacterType : int
{
    AmongUs = 0,
    ThinStickman = 1,
    StrongStickman = 2,
    FatStickman = 3,
    BigHeadStickman = 4,
};

// Files name the skins rather than numbering them.
template <>
struct rk::EnumNames<eCharacterType>
{
    // Every skin and its name in files.
    static constexpr rk::EnumName<eCharacterType> entries[] = {
        {eCharacterType::AmongUs, "AmongUs"},
        {eCharacterType::ThinStickman, "ThinStickman"},
        {eCharacterType::StrongStickman, "StrongStickman"},
        {eCharacterType::FatStickman, "FatStickman"},
        {eCharacterType::BigHeadStickman, "BigHeadStickman"},
    };
};
