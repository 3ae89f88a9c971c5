#include "services/adnet/AdNetworkSystem.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "services/adnet/MediationDebuggerWindow.h"

namespace services
{

namespace
{
#ifdef __EMSCRIPTEN__
// The page has no callback thread: the callbacks of a frame run from the main loop at the next frame start.
constexpr bool kCallbacksRunAtFrameStart = true;
#else
constexpr bool kCallbacksRunAtFrameStart = false;
#endif
} // namespace

AdNetworkSystem::AdNetworkSystem(rk::World& world, Options options)
    : m_World(world), m_Options(std::move(options)),
      m_Network(std::make_unique<AdNetwork>(m_Options.config, m_Options.seed)), m_Creative(*m_Network),
      m_Banner(*m_Network)
{
    m_Network->SetAutoClose(m_Options.selfClosing);
    m_Network->HoldCallbacksUntilWait(m_Options.repeatable);
#ifdef __EMSCRIPTEN__
    // The page has no Dear ImGui: the debugger writes its listing to the log, as a headless run does.
    if (m_Options.window)
        RK_LOG_INFO("ad network: the browser build's mediation debugger writes its listing to the log");
#else
    if (m_Options.window)
        m_Debugger =
            std::make_unique<MediationDebuggerWindow>(*m_Network, m_Options.window, m_Options.glContext);
#endif
}

AdNetworkSystem::~AdNetworkSystem() = default;

AdNetworkSystem& AdNetworkSystem::Install(rk::World& world, Options options)
{
    if (AdNetworkSystem* existing = world.GetSystem<AdNetworkSystem>())
        return *existing;
    return world.AddSystem(std::make_unique<AdNetworkSystem>(world, std::move(options)));
}

AdNetworkSystem& AdNetworkSystem::Of(rk::World& world)
{
    return Install(world, Options{});
}

void AdNetworkSystem::OnFrameStart(float /*unscaledDt*/)
{
    // Adverts run in real time: a paused game (time scale 0) still sees its video end.
    m_Network->Tick(m_World.time().realtimeSinceStartup);
    if (m_Options.repeatable || kCallbacksRunAtFrameStart)
        m_Network->WaitForCallbacks();
}

void AdNetworkSystem::OnUI(float /*unscaledDt*/)
{
    m_Creative.Refresh(m_World);
    m_Banner.Refresh(m_World);
}

void AdNetworkSystem::OnRender()
{
#ifndef __EMSCRIPTEN__
    if (m_Debugger)
    {
        m_Debugger->Draw();
        return;
    }
#endif
    LogDebuggerListing();
}

void AdNetworkSystem::LogDebuggerListing()
{
    if (!m_Network->IsMediationDebuggerOpen())
    {
        m_ListingLogged = false;
        return;
    }
    if (m_ListingLogged)
        return;
    m_ListingLogged = true;
    RK_LOG_INFO("Mediation debugger: SDK {}", m_Network->IsInitialized() ? "initialised" : "not initialised");
    for (const AdUnitInfo& unit : m_Network->AdUnits())
        RK_LOG_INFO("Mediation debugger: {} \"{}\": {}, placement \"{}\", {} loads, {} fills, {} shows",
                    AdFormatName(unit.format), unit.adUnitId, AdUnitStateName(unit.state), unit.placement,
                    unit.loads, unit.fills, unit.shows);
}

} // namespace services
