/*
 * Answers static calls from the current world's application, time and screen state, so a world
 * must be current before those are read or set. OpenURL hands the address to that world's
 * urlOpener; OpenWithDesktop has the matching signature and filters by prefix before LaunchOpener
 * starts the platform's opener. Layer names sit apart, in one table shared by the whole process.
 */
#include "engine/core/Application.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;
#endif

namespace rk
{
namespace
{

#ifdef __EMSCRIPTEN__
// In a browser the address opens in a new tab, with no hold on the game's page.
bool LaunchOpener(const std::string& url)
{
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
    return true;
}
#else
bool LaunchOpener(const std::string& url)
{
    // The address goes to the opener as one argument: no shell ever parses it.
    std::string program = "xdg-open";
    // posix_spawnp takes a null-terminated array of mutable char pointers; both strings outlive
    // the call, so neither is copied.
    std::array<char*, 3> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = 0;
    // Searches PATH and returns zero on success, which means a child was started, not that the
    // address opened.
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
    {
        RK_LOG_WARN("could not start xdg-open to open {}", url);
        return false;
    }
    // The opener may take its time; it is waited for off the main thread so it never lingers as a zombie.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}
#endif

} // namespace

bool Application::isDevelopmentBuild()
{
    return World::Current().application().isDevelopmentBuild;
}

bool Application::isPlaying()
{
    // Asks HasCurrent instead of Current, so it can answer with no world set.
    return World::HasCurrent();
}

const std::string& Application::persistentDataPath()
{
    return World::Current().application().persistentDataPath;
}

bool Application::OpenURL(const std::string& url)
{
    ApplicationState& app = World::Current().application();
    // Stored before the opener runs, so the address is recorded even when no opener is set or it
    // fails.
    app.lastOpenedUrl = url;
    return app.urlOpener ? app.urlOpener(url) : false;
}

bool Application::IsOpenableUrl(const std::string& url)
{
    static constexpr const char* kSchemes[] = {"http://", "https://", "file://", "market://", "itms-apps://"};
    return std::any_of(std::begin(kSchemes), std::end(kSchemes),
                       [&url](const char* scheme) { return url.starts_with(scheme); });
}

bool Application::OpenWithDesktop(const std::string& url)
{
    // Anything else could reach the opener as an option or make it run a program.
    if (!IsOpenableUrl(url))
    {
        RK_LOG_WARN("not opening {}: only web, store and file addresses are opened", url);
        return false;
    }
    return LaunchOpener(url);
}

void Application::Quit()
{
    World::Current().application().quitRequested = true;
}

void Application::ExitImmediately(int exitCode)
{
    std::_Exit(exitCode);
}

int Application::targetFrameRate()
{
    return World::Current().time().targetFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond)
{
    World::Current().time().targetFrameRate = framesPerSecond;
}

int Screen::width()
{
    return World::Current().screen().width;
}

int Screen::height()
{
    return World::Current().screen().height;
}

float Screen::dpi()
{
    return World::Current().screen().dpi;
}

namespace
{
std::array<std::string, 32>& LayerNames()
{
    // Slots 6 to 31 are not listed and start as empty strings, like slot 3.
    static std::array<std::string, 32> names{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
    return names;
}
} // namespace

int LayerMask::NameToLayer(const std::string& name)
{
    const auto& names = LayerNames();
    // An empty name is refused, or it would match an unnamed slot; with duplicate names the lowest
    // index wins.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (!name.empty() && names[i] == name)
            return static_cast<int>(i);
    return -1;
}

std::string LayerMask::LayerToName(int layer)
{
    return layer >= 0 && layer < 32 ? LayerNames()[static_cast<std::size_t>(layer)] : std::string();
}

void LayerMask::SetLayerName(int layer, const std::string& name)
{
    if (layer >= 0 && layer < 32)
        LayerNames()[static_cast<std::size_t>(layer)] = name;
}

int LayerMask::GetMask(std::initializer_list<std::string> names)
{
    // Unknown names add no bit: with the initial table, "Water" (4) and "UI" (5) give 16 | 32 =
    // 48.
    int mask = 0;
    for (const std::string& name : names)
        if (const int layer = NameToLayer(name); layer >= 0)
            mask |= 1 << layer;
    return mask;
}

} // namespace rk
