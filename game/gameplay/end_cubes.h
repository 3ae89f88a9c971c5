#pragma once
// The row of end cubes that pulses in a wave when a level is completed.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/Fields.h"

#include <vector>

// Pulses its cubes in groups of five, 0.15 s apart, on every completion.
class end_cubes : public rk::Component
{
public:
    // The serialised fields, in file order.
    static void DescribeFields(rk::Fields<end_cubes>& f) { f("Cubes", &end_cubes::Cubes); }

    // The cubes, in wave order.
    std::vector<rk::Ref<rk::Transform>> Cubes;

    // Follows completions.
    void OnEnable() override;
    // Stops following completions.
    void OnDisable() override;

private:
    // Starts the wave.
    void GameManager_OnLevelCompleted();
    // Pulses cube 0, then cubes 1 to 5, 6 to 10, ..., waiting 0.15 s after each group.
    rk::Routine PulseWave();
};
