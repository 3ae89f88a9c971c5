#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>

std::optional<int> AppOptions::Parse(int argc, char** argv, AppOptions& out)
{
    CLI::App cli{"Relay Kick: drag to aim, release to kick."};
    cli.add_option("--scene", out.scene, "scene document to start with")->capture_default_str();
    cli.add_flag("--headless", out.headless, "no window: null renderer, dummy audio, simulated clock");
    cli.add_option("--frames", out.frames, "stop after N frames")->check(CLI::NonNegativeNumber);
    cli.add_flag("--autoplay", out.autoplay, "a bot plays: aims at the next receiver, throws, steers");
    cli.add_option("--levels", out.levels, "with --autoplay, stop after N levels")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--data-dir", out.dataDir, "folder for saved progress");
    cli.add_option("--seed", out.seed, "random seed, for repeatable runs");
    cli.add_flag("--dev", out.dev, "development build: debug features allowed");
    auto* shot = cli.add_option("--screenshot", out.screenshot,
                                "write the frame at --at seconds to this PNG, then quit");
    cli.add_option("--at", out.screenshotAt, "game time of the screenshot, in seconds")
        ->needs(shot)
        ->check(CLI::NonNegativeNumber);
    try
    {
        cli.parse(argc, argv);
    }
    catch (const CLI::ParseError& error)
    {
        return cli.exit(error);
    }
    return std::nullopt;
}

std::string AppOptions::ResolveDataDir() const
{
    if (!dataDir.empty())
        return dataDir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (std::filesystem::path(xdg) / "relaykick").string();
    const char* home = std::getenv("HOME");
    return (std::filesystem::path(home ? home : ".") / ".local" / "share" / "relaykick").string();
}
