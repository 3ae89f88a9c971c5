#pragma once
// One press-drag-release gesture, with drags scaled to a resolution-independent unit.

#include "sdk/core/Singleton.h"
#include "sdk/core/eExecutionOrder.h"
#include "sdk/core/eMouseState.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace QuorvelSDKSlim
{

// Tracks the pointer between InputDown and InputUp; the HUD's touch area reports both.
class InputManager : public Singleton<InputManager>
{
public:
    // Runs after ads, before the game manager.
    static constexpr int ExecutionOrder = eExecutionOrder::InputManager;
    // Nominal density used when the platform reports none.
    static constexpr float DefaultDpi = 350.f;

    // Set by developer builds when a debug key was pressed; nothing reads it.
    static inline bool WasDebugKeyPressed = false;

    // Pixels per inch across the screen.
    float ScreenXRatio = 0.f;
    // Screen height in pixels per inch of screen width.
    float ScreenYRatio = 0.f;
    // Screen width in inches, 0 until computed (and while the density is unknown).
    float ScreenPhysicalSize = 0.f;
    // The scale applied to drags; (0, 0) until first computed.
    glm::vec2 ScreenRatio{0.f, 0.f};

    // Starts a gesture at the current pointer position.
    void InputDown();
    // Ends the gesture.
    void InputUp();
    // Zeroes both drags.
    void ResetValues();

    // Whether a press is in progress.
    bool IsInputDown() const { return m_IsInputDown; }
    // Movement since the press, scaled by the drag sensitivity and the screen ratio.
    glm::vec2 Drag();
    // Movement since the previous frame, scaled like Drag.
    glm::vec2 DeltaDrag();
    // The per-axis drag scale: 0.001 x pixels per inch, computed once.
    glm::vec2 GetScreenRatio();
    // Screen width in inches, computed once; 0 while the platform reports no density.
    float GetScreenPhysicalSize();

    // Follows the pointer while a press is in progress.
    void Update() override;

private:
    // `i_Raw` pixels scaled by the drag sensitivity and the screen ratio.
    glm::vec2 Scaled(glm::vec2 i_Raw);

    // A press is in progress.
    bool m_IsInputDown = false;
    // Pointer position when the press began.
    glm::vec3 m_InputDownPos{0.f};
    // Pointer position at the previous update.
    glm::vec3 m_LastInputPos{0.f};
    // Unscaled movement since the previous update, pixels.
    glm::vec2 m_DeltaDrag{0.f};
    // Unscaled movement since the press, pixels.
    glm::vec2 m_Drag{0.f};
};

} // namespace QuorvelSDKSlim
