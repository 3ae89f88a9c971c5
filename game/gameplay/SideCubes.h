#pragma once
// A decorative side cube: a random size, a slow bob, and now and then a pulse on a catch.

#include "engine/core/Component.h"
#include "engine/scene/Fields.h"

// Bobs every frame and sometimes pulses when a teammate catches the ball.
class SideCubes : public rk::Component
{
public:
    // The serialised fields, in file order.
    static void DescribeFields(rk::Fields<SideCubes>& f)
    {
        f("MultiplierValue", &SideCubes::MultiplierValue);
    }

    // Uniform scale drawn when enabled.
    float m_Scale = 1.f;
    // Frequency of the bob, drawn when enabled.
    float SinValue = 1.f;
    // Height added per frame at the bob's peak.
    float MultiplierValue = 0.01f;

    // Draws the bob and the size, then follows catches.
    void OnEnable() override;
    // Stops following catches.
    void OnDisable() override;
    // Bobs the local height.
    void Update() override;

private:
    // Pulses the scale on 40 % of the catches.
    void LevelManager_OnBallCatch();
};
