#pragma once
// The game's game manager: the level counter on top of the SDK's loop.

#include "sdk/core/GameManagerBase.h"

namespace QuorvelSDKSlim
{

// Resumes at the highest level reached, advances the level on each completion and opens the result screens.
class GameManager final : public GameManagerV1::GameManagerBase
{
public:
    // The completion screen's name.
    static constexpr const char* STR_ScreenLevelCompleted = "Screen_LevelCompleted";
    // The revive screen's name.
    static constexpr const char* STR_ScreenLevelFailedWithRevive = "Screen_LevelFailedwithRevive";
    // The level-failed screen's name.
    static constexpr const char* STR_ScreenLevelFailed = "Screen_LevelFailed";

    // Every launch resumes at the highest level reached.
    void OnWakeEvent() override;
    // Advances the level counter after the base announced the completion, then opens the completion screen.
    void LevelCompleted() override;
    // Opens the revive screen after the base announced the loss.
    void LevelFailed() override;
    // Opens the level-failed screen after the base announced the final loss.
    void LevelFailedNoContinue() override;
};

} // namespace QuorvelSDKSlim
