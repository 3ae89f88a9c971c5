#pragma once
// How one advert format behaves on the local network.

namespace services
{

// Load latency, fill rate and, for full-screen formats, how long a creative plays.
struct AdFormatSettings
{
    // Seconds from a load request to its answer.
    double latency = 1.0;
    // Probability in [0, 1] that a load is filled.
    double fill = 1.0;
    // Seconds a full-screen creative plays (a rewarded one grants its reward at the end).
    double duration = 5.0;
    // Seconds a banner waits after an unfilled load before it tries again.
    double refresh = 30.0;
};

} // namespace services
