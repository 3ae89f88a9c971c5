#pragma once
// Plugs the local ad network into a world: moves its clock every frame and draws its creatives.

#include "engine/core/WorldSystem.h"
#include "services/adnet/AdBannerStrip.h"
#include "services/adnet/AdCreativeOverlay.h"
#include "services/adnet/AdNetwork.h"

#include <cstdint>
#include <memory>

struct SDL_Window;

namespace rk
{
class World;
}

namespace services
{

class MediationDebuggerWindow;

// One network per world, reached with Of(world).
class AdNetworkSystem : public rk::WorldSystem
{
public:
    // How a run wants the network.
    struct Options
    {
        AdNetworkConfig config;
        // Fill draws' seed when the config names none.
        std::uint32_t seed = 0;
        // Creatives close themselves after their duration, as nobody is there to press close (a window
        // turns this off).
        bool selfClosing = true;
        // Each frame waits for the callbacks issued so far, so a seeded run repeats frame for frame.
        bool repeatable = true;
        // The game's window and its OpenGL context: the mediation debugger is drawn there with Dear
        // ImGui. Without one (headless) the debugger writes its listing to the log instead.
        SDL_Window* window = nullptr;
        void* glContext = nullptr;
    };

    AdNetworkSystem(rk::World& world, Options options);
    ~AdNetworkSystem() override;

    // Installs the network in `world` (replacing nothing: a second install returns the first).
    static AdNetworkSystem& Install(rk::World& world, Options options);
    // The world's network, installed with the default options on first use.
    static AdNetworkSystem& Of(rk::World& world);

    AdNetwork& Network() { return *m_Network; }
    // The full-screen creative's UI.
    const AdCreativeOverlay& Creative() const { return m_Creative; }
    // The banner's UI.
    const AdBannerStrip& Banner() const { return m_Banner; }

    // Moves the network's clock to the world's real time.
    void OnFrameStart(float unscaledDt) override;
    // Brings the creative and the banner in line with the network.
    void OnUI(float unscaledDt) override;
    // Draws the mediation debugger over the frame when it is open.
    void OnRender() override;

private:
    // Writes the debugger's listing to the log once per opening, where no window can show it.
    void LogDebuggerListing();

    rk::World& m_World;
    Options m_Options;
    std::unique_ptr<AdNetwork> m_Network;
    AdCreativeOverlay m_Creative;
    AdBannerStrip m_Banner;
#ifndef __EMSCRIPTEN__
    std::unique_ptr<MediationDebuggerWindow> m_Debugger;
#endif
    // Whether the headless listing of the debugger's current opening was written.
    bool m_ListingLogged = false;
};

} // namespace services
