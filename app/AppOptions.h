#pragma once
// What the relaykick command line asks for.

#include <cstdint>
#include <optional>
#include <string>

// The parsed command line of the game executable.
struct AppOptions
{
    // Scene to start with: a file, or a path under the assets folder.
    std::string scene = "scenes/Loading.json";
    // No window: null renderer, dummy audio, simulated clock.
    bool headless = false;
    // Stop after this many frames (0: run until quit).
    long long frames = 0;
    // Folder for the store and other persistent files (empty: the user's data folder).
    std::string dataDir;
    // ClickHouse HTTP address the analytics services upload their events to (empty: recorded locally only).
    std::string analyticsEndpoint;
    // Seed of the world's random generator.
    std::uint32_t seed = 0;
    // A bot plays through the pointer.
    bool autoplay = false;
    // With autoplay, stop after this many level outcomes (0: keep playing).
    int levels = 0;
    // With autoplay, how well the bot plays, from 0 (taps once per pass) to 1.
    float botSkill = 1.f;
    // A development build: debug features allowed.
    bool dev = false;
    // JSON file of the local ad network's behaviour (empty: its defaults).
    std::string adsConfig;
    // PNG file to write the frame at `screenshotAt` seconds of game time to, then quit (empty: none).
    std::string screenshot;
    // Game time of the screenshot.
    float screenshotAt = 0.f;
    // A JSON file or an http(s) address of remote values (empty: no remote-config backend).
    std::string remoteConfig;

    // Parses and checks argv; returns the exit code to stop with (0 after --help) when the program must
    // not run, having printed one line saying why.
    static std::optional<int> Parse(int argc, char** argv, AppOptions& out);
    // The player's own data folder: $XDG_DATA_HOME/relaykick, else ~/.local/share/relaykick.
    static std::string PlayerDataDir();
    // Why these options cannot make a run (flags that contradict each other), or nothing.
    std::optional<std::string> Contradiction() const;
};
