/*
 * Turns haptic patterns into two-motor rumble on an SDL game controller and keeps a record of each
 * request, whether or not a motor ran. Play and Vibrate both go through Send, which asks
 * Controller for a usable handle on each call. A controller plugged in or pulled out is therefore
 * noticed at the next request, without an event handler.
 */
#include "services/haptics/HapticPlayer.h"

#include "engine/log/Log.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <iterator>

namespace services
{

namespace
{
// Light taps use the high-frequency motor alone; heavier patterns bring in the low one and last longer.
constexpr HapticPlayer::Rumble kRumbles[] = {
    {0.0f, 0.25f, 20}, // Selection
    {0.3f, 0.6f, 120}, // Success
    {0.5f, 0.5f, 180}, // Warning
    {0.8f, 0.6f, 300}, // Failure
    {0.0f, 0.35f, 40}, // LightImpact
    {0.4f, 0.5f, 70},  // MediumImpact
    {1.0f, 0.8f, 110}, // HeavyImpact
};
constexpr HapticPlayer::Rumble kPlainVibration = {0.6f, 0.6f, 400};

HapticPlayer::Clock SteadyClock()
{
    // Captured by value, so copies of the clock all count from the same moment.
    auto start = std::chrono::steady_clock::now();
    return [start]
    { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
}

Uint16 MotorStrength(float strength)
{
    // Clamping first keeps the product within 16 bits: 0.25 gives 16383, and 1.0 or more gives
    // 65535.
    return Uint16(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
}
} // namespace

HapticPlayer::HapticPlayer(Clock clock) : m_Clock(clock ? std::move(clock) : SteadyClock())
{
    m_SdlReady = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!m_SdlReady)
        RK_LOG_WARN("Haptics: no game controller support ({}); patterns are recorded only", SDL_GetError());
}

HapticPlayer::~HapticPlayer()
{
    if (m_Controller)
        SDL_GameControllerClose(m_Controller);
    // SDL counts subsystem starts, so only a successful start is paired with a quit, after the
    // handle is closed.
    if (m_SdlReady)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

HapticPlayer::Rumble HapticPlayer::RumbleFor(HapticPattern pattern)
{
    int index = int(pattern);
    // Anything outside the seven patterns feels like a success, as the phone libraries treat it.
    if (index < 0 || index >= int(std::size(kRumbles)))
        index = int(HapticPattern::Success);
    return kRumbles[index];
}

void HapticPlayer::Play(HapticPattern pattern, bool defaultToRegularVibrate,
                        bool allowVibrationOnLegacyDevices)
{
    bool rumbled = Send(RumbleFor(pattern));
    // Stores the pattern as asked for, even when RumbleFor fell back to Success.
    m_Records.push_back(
        {pattern, m_Clock(), defaultToRegularVibrate, allowVibrationOnLegacyDevices, rumbled});
}

void HapticPlayer::Vibrate()
{
    Send(kPlainVibration);
    ++m_Vibrations;
}

void HapticPlayer::ClearRecords()
{
    m_Records.clear();
    m_Vibrations = 0;
}

bool HapticPlayer::HasController()
{
    return Controller() != nullptr;
}

SDL_GameController* HapticPlayer::Controller()
{
    if (!m_SdlReady)
        return nullptr;
    // An attached controller is kept, so one plugged in later does not take over.
    if (m_Controller && SDL_GameControllerGetAttached(m_Controller))
        return m_Controller;
    if (m_Controller)
    {
        SDL_GameControllerClose(m_Controller);
        m_Controller = nullptr;
    }
    // Without a window pumping events nobody else notices a controller being plugged in.
    SDL_GameControllerUpdate();
    // A failed open leaves the pointer null, so the search moves on to the next joystick.
    for (int index = 0; index < SDL_NumJoysticks() && !m_Controller; ++index)
        if (SDL_IsGameController(index))
            m_Controller = SDL_GameControllerOpen(index);
    return m_Controller;
}

bool HapticPlayer::Send(const Rumble& rumble)
{
    SDL_GameController* controller = Controller();
    // SDL returns 0 on success; a new rumble replaces one still running.
    return controller && SDL_GameControllerRumble(controller, MotorStrength(rumble.low),
                                                  MotorStrength(rumble.high), rumble.milliseconds) == 0;
}

} // namespace services
