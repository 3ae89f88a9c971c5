#include "services/analytics/RecordingService.h"

namespace services
{

RecordingService::RecordingService(std::string service, const AnalyticsServiceConfig& config)
    : m_Outbox(std::move(service), config.folder), m_DevelopmentBuild(config.developmentBuild)
{
    if (!config.endpoint.empty() && !m_Outbox.File().empty())
        m_Uploader = std::make_unique<OutboxUploader>(m_Outbox.Service(), m_Outbox.File(), config.endpoint,
                                                      config.table, config.upload);
}

RecordingService::~RecordingService() = default;

std::string RecordingService::Record(nlohmann::ordered_json event)
{
    return m_Outbox.Record(std::move(event));
}

void RecordingService::RequestUpload()
{
    if (m_Uploader)
        m_Uploader->RequestUpload();
}

nlohmann::ordered_json RecordingService::ToJson(const AnalyticsParams& params)
{
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params)
        std::visit([&object, &key](const auto& v) { object[key] = v; }, value);
    return object;
}

nlohmann::ordered_json RecordingService::ToJson(const AnalyticsStrings& strings)
{
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : strings)
        object[key] = value;
    return object;
}

} // namespace services
