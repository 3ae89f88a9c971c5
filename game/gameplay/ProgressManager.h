#pragma once
// Drives the level progress bar from the ball's distance to the finish.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Slider.h"

#include <glm/glm.hpp>

// Measures every level from its start and fills the bar as the ball closes in on the finish.
class ProgressManager : public rk::Component
{
public:
    // The serialised fields, in file order.
    static void DescribeFields(rk::Fields<ProgressManager>& f);
    // The heads-up display's progress slider.
    rk::Ref<rk::Slider> m_Slider;
    // Ball-to-finish distance at level start.
    float m_Distance = 0.f;
    // The finish's world position at level start.
    glm::vec3 m_FinishPoint{0.f};
    // Tracking stopped.
    bool m_IsCompleted = true;

    // Follows level starts, wins and game resets.
    void OnEnable() override;
    // Stops following them.
    void OnDisable() override;
    // Moves the bar while the level is played.
    void Update() override;

private:
    // Measures the new level and starts tracking.
    void GameManager_OnLevelStarted();
    // Stops tracking and empties the bar.
    void GameManager_OnGameReset();
    // A won level reads full, whichever target the ball went through.
    void GameManager_OnLevelCompleted();
    // Stops tracking with the bar full.
    void ShowFull();
    // The ball's current distance to the recorded finish.
    float BallDistance() const;
    // Sets the slider's value when there is a slider.
    void SetSliderValue(float i_Value);
};
