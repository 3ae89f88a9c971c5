#pragma once
// How the screens wire their buttons: every click plays the interface click sound, then acts.

#include <functional>

namespace rk
{
class Button;
}

// Wiring shared by the five screens.
class ScreenButtons
{
public:
    // Adds a listener that plays the click sound and runs `i_Action`; a null button is skipped.
    static void Wire(rk::Button* i_Button, std::function<void()> i_Action);
    // Removes every listener of the button; a null button is skipped.
    static void Unwire(rk::Button* i_Button);
    // Hides the button and cancels a pending show; a null button is skipped.
    static void Hide(rk::Button* i_Button);
    // Hides the button now and shows it again after `i_Seconds` of real time.
    static void HideFor(rk::Button* i_Button, float i_Seconds);
    // Plays the sound manager's click sound.
    static void PlayClick();
};
