#pragma once
// The game executable's run: world set-up, the start scene, the frame loop and the exit summary.

#include "app/AppOptions.h"

#include <memory>

class AppPlatform;
class AutoplayBot;

namespace rk
{
class World;
}

// One run of the game as the command line asks for it.
class GameApp
{
public:
    // A run with these options.
    explicit GameApp(AppOptions options);
    ~GameApp();

    // Runs until quit or the frame limit; returns the process exit code.
    int Run();

private:
    void SetUpWorld();
    bool LoadStartScene();
    void RunFrames();
    void PrintSummary() const;
    // Whether the bot should play this run: asked for, or nobody can (no display).
    bool WantsAutoplay() const;

    AppOptions m_Options;
    std::unique_ptr<rk::World> m_World;
    std::unique_ptr<AppPlatform> m_Platform;
    std::unique_ptr<AutoplayBot> m_Bot;
    long long m_FramesRun = 0;
};
