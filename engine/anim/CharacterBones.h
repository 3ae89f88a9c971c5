#pragma once
// The bone names every character skin provides and every character clip animates.
//
//   Hips                      pelvis; parent of the legs and the spine, moved by position keys
//   ├─ Spine                  torso pivot at the waist
//   │  ├─ Head                neck pivot
//   │  ├─ ArmL ─ ForearmL     shoulder, elbow (left)
//   │  └─ ArmR ─ ForearmR ─ HandR   shoulder, elbow, hand that holds the ball (right)
//   ├─ LegL ─ ShinL           hip joint, knee (left)
//   └─ LegR ─ ShinR           hip joint, knee (right)
//
// At rest every bone has no rotation; limbs hang along -Y from their joint. A negative turn about X
// swings a limb forward (+Z), a positive one backward; a positive turn about Z raises the right arm
// sideways and a negative one the left.

#include <array>
#include <string_view>

namespace rk
{

// The standard skeleton's bone names.
inline constexpr std::array<std::string_view, 12> kCharacterBones{"Hips", "Spine",    "Head",     "ArmL",
                                                                  "ArmR", "ForearmL", "ForearmR", "HandR",
                                                                  "LegL", "LegR",     "ShinL",    "ShinR"};

} // namespace rk
