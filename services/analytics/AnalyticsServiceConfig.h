#pragma once
// Where the analytics services keep their records and where they upload them.

#include "services/analytics/UploadPolicy.h"

#include <filesystem>
#include <string>

namespace services
{

// What every analytics service of one run is set up with.
struct AnalyticsServiceConfig
{
    // Folder of the outbox files (`<service>.jsonl`); empty keeps the records in memory (tests, demos).
    std::filesystem::path folder;
    // ClickHouse HTTP address ("http://host:8123"); empty: record locally only.
    std::string endpoint;
    // The table the events are inserted into.
    std::string table = "relaykick_events";
    // A development build: ids the design-event service would refuse are reported in the log.
    bool developmentBuild = false;
    // How uploads are batched and retried.
    UploadPolicy upload;
};

} // namespace services
