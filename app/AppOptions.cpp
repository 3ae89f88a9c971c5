/*
 * Turns the command line into an AppOptions and refuses one that cannot make a run. Parse binds
 * the options to fields of the caller's struct; a validator returns an empty string to accept a
 * value, or the error text. Once the fields are filled, Contradiction looks at how they combine,
 * so the order of the flags does not matter. PlayerDataDir stands apart from parsing and reads the
 * environment when called.
 */
#include "app/AppOptions.h"

#include "services/remoteconfig/HttpGet.h"

#include <CLI/CLI.hpp>

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>

namespace
{

// Exit code of a command line that cannot make a run, as shells expect of a usage error.
constexpr int kUsageError = 2;

// A validator that accepts whole numbers in [low, high]; `kind` says so in words when the text is not one.
template <class Integer>
CLI::Validator WholeNumber(Integer low, Integer high, std::string kind)
{
    return CLI::Validator(
        [low, high, kind](const std::string& text)
        {
            Integer value{};
            // from_chars skips no spaces, takes no plus sign and reports a number too big for
            // Integer as an error. The end check refuses leftovers: "12x" stops at the x, so it is
            // not whole.
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            const bool whole = error == std::errc() && end == text.data() + text.size();
            return whole && value >= low && value <= high ? std::string() : kind + ", got \"" + text + "\"";
        },
        kind);
}

// Accepts an http:// or https:// address.
CLI::Validator HttpAddress()
{
    return CLI::Validator(
        [](const std::string& text)
        {
            const bool http = text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0;
            return http ? std::string() : "an http:// or https:// address, got \"" + text + "\"";
        },
        "");
}

// Accepts any number in [low, high]; `kind` says so in words when the text is not one.
CLI::Validator Number(double low, double high, std::string kind)
{
    return CLI::Validator(
        [low, high, kind](const std::string& text)
        {
            char* end = nullptr;
            const double value = std::strtod(text.c_str(), &end);
            // The end pointer tells whether the whole text was read: "0.5s" stops at the s and
            // fails. For empty text that test alone would pass, hence the separate check.
            const bool number = !text.empty() && end == text.c_str() + text.size();
            // strtod also reads "nan" and "inf": NaN fails both comparisons, and infinity lies
            // beyond a finite bound.
            return number && value >= low && value <= high ? std::string() : kind + ", got \"" + text + "\"";
        },
        kind);
}

// Accepts any finite number of seconds from 0 on.
CLI::Validator Seconds()
{
    // The upper bound keeps out infinity, which strtod would accept as a number.
    return Number(0.0, 1e9, "a number of seconds, 0 or more");
}

// Accepts a file path or an http(s) address; an address of any other scheme is refused.
CLI::Validator FileOrHttpAddress()
{
    const std::string kind = "a file or an http(s) address";
    return CLI::Validator(
        [kind](const std::string& text)
        {
            // Text without "://" passes as a path with no look at the disk, so a missing file is
            // not noticed here.
            const bool address = text.find("://") != std::string::npos;
            return !address || services::HttpGet::IsHttpUrl(text) ? std::string()
                                                                  : kind + ", got \"" + text + "\"";
        },
        kind);
}

// Why `file` cannot be written by this process, or nothing.
std::optional<std::string> UnwritableFile(const std::string& file)
{
    // A bare name such as "shot.png" has an empty parent path; made absolute first, it yields the
    // working directory.
    const std::filesystem::path folder = std::filesystem::absolute(file).parent_path();
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return "--screenshot: the folder " + folder.string() + " does not exist";
    // This tests the folder before the run starts. A write that fails later is reported by
    // AppPlatform::ScreenshotProblem.
    if (::access(folder.c_str(), W_OK) != 0)
        return "--screenshot: the folder " + folder.string() + " is not writable";
    return std::nullopt;
}

} // namespace

// An empty result means the game may run. `out` is filled in place, so after a refusal some fields
// may already hold new values.
std::optional<int> AppOptions::Parse(int argc, char** argv, AppOptions& out)
{
    CLI::App cli{"Relay Kick: drag to aim, release to kick.\n\n"
                 "Assets are found beside the executable (the source tree's assets/, or an installed\n"
                 "share/relaykick); RK_ASSETS_DIR names another assets folder. SIGINT and SIGTERM end any\n"
                 "run at the next frame, with the progress saved and the summary printed."};
    // The default that --help shows is read from `out` here, so `out` should arrive freshly
    // constructed.
    cli.add_option("--scene", out.scene, "scene to start with: a file, or a path under the assets folder")
        ->capture_default_str();
    cli.add_flag("--headless", out.headless,
                 "no window: null renderer, dummy audio, simulated clock (needs --autoplay or --frames)");
    // Zero is refused because the field uses 0 for no limit; --levels does the same.
    cli.add_option("--frames", out.frames, "stop after N frames")
        ->check(
            WholeNumber<long long>(1, std::numeric_limits<long long>::max(), "a whole number of at least 1"));
    cli.add_flag("--autoplay", out.autoplay,
                 "a bot plays: taps through the menus, aims at the next receiver, throws, steers (in a "
                 "temporary data folder unless --data-dir is given)");
    cli.add_option("--levels", out.levels, "with --autoplay, stop after N levels")
        ->check(WholeNumber<int>(1, std::numeric_limits<int>::max(), "a whole number of at least 1"));
    cli.add_option("--bot-skill", out.botSkill,
                   "with --autoplay, how well the bot plays: 1 aims, steers and times the finish; "
                   "0 taps once per pass")
        ->check(Number(0.0, 1.0, "a number from 0 to 1"))
        ->capture_default_str();
    cli.add_option("--data-dir", out.dataDir, "folder for saved progress (default $XDG_DATA_HOME/relaykick)");
    cli.add_option("--analytics-endpoint", out.analyticsEndpoint,
                   "ClickHouse HTTP address to upload the analytics events to, in batches (they are always "
                   "recorded in <data folder>/analytics; `relaykick report` counts them)")
        ->type_name("URL")
        ->check(HttpAddress());
    cli.footer(
        "relaykick report [--data-dir DIR | --analytics-endpoint URL]: starts, completions and failures "
        "per level from the analytics records, as a table and a PNG chart (relaykick report --help)");
    cli.add_option("--seed", out.seed, "random seed, for repeatable runs")
        ->check(WholeNumber<std::uint32_t>(0, std::numeric_limits<std::uint32_t>::max(),
                                           "a whole number from 0 to 4294967295"));
    cli.add_flag("--dev", out.dev, "development build: debug features allowed");
    cli.add_option("--ads-config", out.adsConfig,
                   "the local ad network's latency, fill rate and durations per format, as JSON")
        ->type_name("FILE");
    // Kept so that --at can name it: --at without --screenshot is then a parse error.
    auto* shot = cli.add_option("--screenshot", out.screenshot,
                                "write the frame at --at seconds to this PNG, then quit (needs a window)");
    cli.add_option("--at", out.screenshotAt, "game time of the screenshot, in seconds")
        ->needs(shot)
        ->check(Seconds());
    cli.add_option("--remote-config", out.remoteConfig,
                   "remote values: a JSON object in a file or at an http(s) address, fetched at start")
        ->type_name("FILE|URL")
        ->check(FileOrHttpAddress());
    try
    {
        cli.parse(argc, argv);
    }
    catch (const CLI::Success& done)
    {
        // CLI::Success is a kind of ParseError, so it has to be caught first; otherwise --help
        // would end as a usage error. exit prints the help and returns 0.
        return cli.exit(done);
    }
    catch (const CLI::ParseError& error)
    {
        std::cerr << "relaykick: " << error.what() << " (see --help)\n";
        return kUsageError;
    }
    if (const std::optional<std::string> problem = out.Contradiction())
    {
        std::cerr << "relaykick: " << *problem << '\n';
        return kUsageError;
    }
    return std::nullopt;
}

// An empty XDG_DATA_HOME counts as unset. With XDG_DATA_HOME=/data the result is /data/relaykick;
// with neither variable set it is ./.local/share/relaykick, relative to the working directory. The
// folder is just named here; DataFolder::Open creates it.
std::string AppOptions::PlayerDataDir()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (std::filesystem::path(xdg) / "relaykick").string();
    const char* home = std::getenv("HOME");
    return (std::filesystem::path(home ? home : ".") / ".local" / "share" / "relaykick").string();
}

// Returns the first problem found. A given value is recognised by its difference from the default,
// so --bot-skill 1 without --autoplay passes.
std::optional<std::string> AppOptions::Contradiction() const
{
    if (levels > 0 && !autoplay)
        return "--levels counts the bot's levels: it needs --autoplay";
    if (botSkill != 1.f && !autoplay)
        return "--bot-skill sets how well the bot plays: it needs --autoplay";
    if (headless && !autoplay && frames == 0)
        return "--headless without --autoplay needs --frames N: nobody could play it, so it would never end";
    if (!screenshot.empty() && headless)
        return "--screenshot needs a window: --headless draws nothing (SDL_VIDEODRIVER=offscreen renders "
               "without a screen)";
    // Comes last because it touches the disk; the checks above need only the fields.
    if (!screenshot.empty())
        return UnwritableFile(screenshot);
    return std::nullopt;
}
