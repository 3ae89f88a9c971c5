#pragma once
// Facts about the running application: build kind, data folder, quitting, opening addresses.

#include <functional>
#include <string>

namespace rk
{

// Per-world application state, set by the executable (or a test) at start.
struct ApplicationState
{
    // A development build (`--dev`): debug features are allowed.
    bool isDevelopmentBuild = false;
    // Folder for persistent files of the game.
    std::string persistentDataPath;
    // Quit was requested.
    bool quitRequested = false;
    // Opens an address; the default starts the desktop's opener without a shell.
    std::function<bool(const std::string&)> urlOpener;
    // The last address asked to open.
    std::string lastOpenedUrl;
    // The product's name, as the executable sets it.
    std::string productName;
};

// Static accessors to the current world's application facts.
class Application
{
public:
    // Whether this is a development build.
    static bool isDevelopmentBuild();
    // Always true while a world runs; false in the editor-less sense never applies here.
    static bool isPlaying();
    // Whether running inside an editor (never, on this platform).
    static bool isEditor() { return false; }
    // The persistent data folder.
    static const std::string& persistentDataPath();
    // Asks the platform to open `url`; returns whether an opener was started.
    static bool OpenURL(const std::string& url);
    // Requests the end of the run after the current frame.
    static void Quit();
    // Ends the process at once with `exitCode`: nothing is saved, flushed or closed first (the crash test).
    [[noreturn]] static void ExitImmediately(int exitCode);
    // The requested frame rate.
    static int targetFrameRate();
    // Requests a frame rate (-1: unlimited).
    static void SetTargetFrameRate(int framesPerSecond);
    // The default opener: runs `xdg-open url` directly (no shell, so the address cannot become a command)
    // for the addresses IsOpenableUrl accepts, and reaps it when it ends.
    static bool OpenWithDesktop(const std::string& url);
    // Whether `url` is a web, store or file address (http, https, market, itms-apps, file).
    static bool IsOpenableUrl(const std::string& url);
};

// Per-world screen facts, set by the window (or the headless defaults).
struct ScreenState
{
    // Width in pixels.
    int width = 540;
    // Height in pixels.
    int height = 960;
    // Dots per inch; 0 when the platform does not know.
    float dpi = 0.f;
};

// Static accessors to the current world's screen facts.
class Screen
{
public:
    // Width in pixels.
    static int width();
    // Height in pixels.
    static int height();
    // Dots per inch, 0 when unknown.
    static float dpi();
};

// Names of the 32 object layers and masks built from them.
class LayerMask
{
public:
    // The index of a named layer, or -1.
    static int NameToLayer(const std::string& name);
    // The name of a layer index, or "" when unnamed.
    static std::string LayerToName(int layer);
    // Names a layer (user layers 8..31).
    static void SetLayerName(int layer, const std::string& name);
    // A bit mask with the named layers set.
    static int GetMask(std::initializer_list<std::string> names);
};

} // namespace rk
