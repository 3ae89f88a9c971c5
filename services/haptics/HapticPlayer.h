#pragma once
// Plays vibration patterns as gamepad rumble on a desktop, and keeps a record of every one.

#include "services/haptics/HapticPattern.h"
#include "services/haptics/HapticRecord.h"

#include <cstdint>
#include <functional>
#include <vector>

struct _SDL_GameController;

namespace services
{

// The haptics service: rumbles the first connected game controller and always records what played.
class HapticPlayer
{
public:
    // Motor strengths in [0, 1] and a duration: how one pattern feels on a controller.
    struct Rumble
    {
        // Low-frequency (heavy) motor strength.
        float low = 0.0f;
        // High-frequency (light) motor strength.
        float high = 0.0f;
        // How long the motors run, in milliseconds.
        std::uint32_t milliseconds = 0;
    };
    // Reads the time stamped on records, in seconds.
    using Clock = std::function<double()>;

    // A player stamping records with `clock` (default: seconds since the player was made).
    explicit HapticPlayer(Clock clock = {});
    // Closes the controller it opened.
    ~HapticPlayer();
    HapticPlayer(const HapticPlayer&) = delete;
    HapticPlayer& operator=(const HapticPlayer&) = delete;

    // Plays `pattern`: records it, and rumbles a controller when one is connected.
    void Play(HapticPattern pattern, bool defaultToRegularVibrate = false,
              bool allowVibrationOnLegacyDevices = true);
    // A plain device vibration (no pattern); counted, and rumbled when a controller is connected.
    void Vibrate();
    // Every pattern played, oldest first.
    const std::vector<HapticRecord>& Records() const { return m_Records; }
    // Number of plain vibrations.
    int VibrationCount() const { return m_Vibrations; }
    // Forgets the records and the vibration count.
    void ClearRecords();
    // Whether a game controller is connected now (opening the first one found).
    bool HasController();

    // How `pattern` feels as rumble.
    static Rumble RumbleFor(HapticPattern pattern);

private:
    // The connected controller, reopening one when it was unplugged; null without one.
    _SDL_GameController* Controller();
    // Rumbles the controller; false when there is none or it refused.
    bool Send(const Rumble& rumble);

    // Time source for the records.
    Clock m_Clock;
    // Whether SDL's game controller subsystem started.
    bool m_SdlReady = false;
    // The open controller, null when none.
    _SDL_GameController* m_Controller = nullptr;
    // Every pattern played, in order.
    std::vector<HapticRecord> m_Records;
    // Number of plain vibrations asked for.
    int m_Vibrations = 0;
};

} // namespace services
