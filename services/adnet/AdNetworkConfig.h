#pragma once
// The local network's behaviour: per-format latency, fill and durations, and the random seed.

#include "services/adnet/AdFormat.h"
#include "services/adnet/AdFormatSettings.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace services
{

// Read from a JSON document (`--ads-config`); every field is optional and defaults to a sensible value.
struct AdNetworkConfig
{
    // Seconds from the SDK's initialisation request to its answer.
    double initLatency = 0.25;
    // The bottom banner.
    AdFormatSettings banner{0.5, 1.0, 0.0, 30.0};
    // Full-screen adverts between levels.
    AdFormatSettings interstitial{1.0, 0.9, 5.0, 0.0};
    // Rewarded videos.
    AdFormatSettings rewarded{1.5, 0.9, 5.0, 0.0};
    // Seed of the fill draws; empty: the run's own seed.
    std::optional<std::uint32_t> seed;

    // The settings of `format`.
    const AdFormatSettings& For(AdFormat format) const;

    // Parses a document; `source` names it in errors. Throws AdNetworkConfigError.
    static AdNetworkConfig Parse(const std::string& text, const std::string& source);
    // Reads and parses a file. Throws AdNetworkConfigError naming the file.
    static AdNetworkConfig LoadFile(const std::filesystem::path& file);
};

} // namespace services
