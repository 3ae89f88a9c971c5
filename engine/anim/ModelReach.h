#pragma once
// How far from its origin a jointed model can reach, however its joints turn.

namespace rk
{

class GameObject;

// The farthest any mesh under `model` can get from the model's origin, in the model's own units (before
// its own scale), whatever rotations its joints take and with each joint moved by up to `jointTravel`
// from where it stands now.
float ModelReach(const GameObject& model, float jointTravel);

} // namespace rk
