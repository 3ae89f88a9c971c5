#pragma once
// Wake-up and per-frame order of the SDK's managers: lower runs earlier; ordinary components run at 0.

// The order values; each class carries its value as its `ExecutionOrder` constant.
struct eExecutionOrderBase
{
    // Storage wakes first, so the launch is counted before anyone reads it.
    static constexpr int StorageManager = -300;
    // Analytics.
    static constexpr int AnalyticsManager = -200;
    // Ads.
    static constexpr int AdsManager = -80;
    // Input.
    static constexpr int InputManager = -75;
    // The game manager.
    static constexpr int GameManager = -70;
    // The menu manager.
    static constexpr int MenuManager = -60;
    // The menu-screen registry.
    static constexpr int MenuScreenRef = -55;
    // Sound.
    static constexpr int SoundManager = -50;
    // The rotation animator.
    static constexpr int Animator = -10;
    // The camera behaviour runs after everything else.
    static constexpr int CameraBehaviour = 100;
};
