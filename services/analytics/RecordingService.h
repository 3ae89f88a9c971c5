#pragma once
// What the four analytics services share: the outbox every received event is written to first, and the
// uploader that ships it when a column store is configured.

#include "services/analytics/AnalyticsParams.h"
#include "services/analytics/AnalyticsServiceConfig.h"
#include "services/analytics/EventOutbox.h"
#include "services/analytics/OutboxUploader.h"

#include <memory>
#include <string>

namespace services
{

// Base of the analytics services: records events and, with an endpoint, uploads them.
class RecordingService
{
public:
    virtual ~RecordingService();
    RecordingService(const RecordingService&) = delete;
    RecordingService& operator=(const RecordingService&) = delete;

    // The service's record.
    const EventOutbox& Outbox() const { return m_Outbox; }
    // The uploader, or null when no endpoint is configured.
    OutboxUploader* Uploader() { return m_Uploader.get(); }

protected:
    // A service named `service` (its file name) set up from `config`.
    RecordingService(std::string service, const AnalyticsServiceConfig& config);
    // Writes `event` to the outbox; returns its event id.
    std::string Record(nlohmann::ordered_json event);
    // Asks the uploader, if any, to ship now.
    void RequestUpload();
    // Whether this is a development build.
    bool IsDevelopmentBuild() const { return m_DevelopmentBuild; }

    // `params` as a JSON object in their order; whole numbers stay integers.
    static nlohmann::ordered_json ToJson(const AnalyticsParams& params);
    // `strings` as a JSON object in their order.
    static nlohmann::ordered_json ToJson(const AnalyticsStrings& strings);

private:
    EventOutbox m_Outbox;
    std::unique_ptr<OutboxUploader> m_Uploader;
    bool m_DevelopmentBuild = false;
};

} // namespace services
