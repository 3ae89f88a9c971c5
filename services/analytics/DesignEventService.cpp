/*
 * Turns design, progression, dimension and exception calls into JSON records and passes them to
 * Record. Ids and dimension values are checked after recording, and only in a development build,
 * so a bad one costs a warning and not the event. Exception reports are the exception: they are
 * counted, and past a limit they are dropped.
 */
#include "services/analytics/DesignEventService.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace services
{

namespace
{

constexpr int kMaxIdParts = 5;
constexpr std::size_t kMaxPartLength = 32;

bool IsAllowedIdCharacter(char c)
{
    const bool alphanumeric = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    // strchr also matches the terminating zero of its text, so a zero byte has to be ruled out
    // first.
    return alphanumeric || (c != '\0' && std::strchr(" -_.()!?", c) != nullptr);
}

// Why one colon-separated part would be refused, or nothing.
std::optional<std::string> WhyPartIsRefused(const std::string& part, int index)
{
    if (part.empty())
        return fmt::format("part {} is empty", index);
    // The length is counted in bytes and tested before the characters, so a part that is both too
    // long and badly spelled is reported as too long.
    if (part.size() > kMaxPartLength)
        return fmt::format("part {} (\"{}\") is longer than {} characters", index, part, kMaxPartLength);
    const auto bad = std::find_if_not(part.begin(), part.end(), IsAllowedIdCharacter);
    if (bad != part.end())
        return fmt::format("part {} (\"{}\") holds '{}', outside letters, digits, space and -_.()!?", index,
                           part, *bad);
    return std::nullopt;
}

// A whole value as a JSON integer (0, not 0.0), any other as a floating number.
nlohmann::ordered_json JsonNumber(float value)
{
    // 3.0 is written as 3 and 2.5 stays 2.5. The bound keeps the value well inside the 64-bit
    // integer range, where the cast is defined; NaN and infinity fail isfinite and stay floating.
    const bool whole = std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < 9.0e15f;
    return whole ? nlohmann::ordered_json(static_cast<std::int64_t>(value)) : nlohmann::ordered_json(value);
}

} // namespace

DesignEventService::DesignEventService(const AnalyticsServiceConfig& config)
    : RecordingService("design", config)
{
}

void DesignEventService::SetAvailableCustomDimensions(int slot, std::vector<std::string> values)
{
    // A slot outside 1 to 3 is ignored here, whereas the getter clamps it: slot 0 reads list 1 and
    // slot 7 reads list 3.
    if (slot >= 1 && slot <= 3)
        m_CustomDimensions[slot - 1] = std::move(values);
}

const std::vector<std::string>& DesignEventService::AvailableCustomDimensions(int slot) const
{
    return m_CustomDimensions[std::clamp(slot, 1, 3) - 1];
}

void DesignEventService::Initialize()
{
    m_Initialized = true;
}

void DesignEventService::AddDesignEvent(const std::string& eventId)
{
    RecordDesignEvent(eventId, nullptr);
}

void DesignEventService::AddDesignEvent(const std::string& eventId, float value)
{
    // The address of the parameter is enough because RecordDesignEvent reads it before returning;
    // a null pointer there means "no value", which keeps 0 usable as a real value.
    RecordDesignEvent(eventId, &value);
}

void DesignEventService::RecordDesignEvent(const std::string& eventId, const float* value)
{
    nlohmann::ordered_json event = {{"kind", "design"}, {"id", eventId}};
    if (value)
        event["value"] = JsonNumber(*value);
    Record(std::move(event));
    if (!IsDevelopmentBuild())
        return;
    if (const auto why = WhyIdIsRefused(eventId))
        RK_LOG_WARN("analytics: design event \"{}\" would be refused by a design-event service: {}", eventId,
                    *why);
}

void DesignEventService::AddProgressionEvent(ProgressionStatus status, const std::string& progression01)
{
    Record({{"kind", "progression"}, {"status", ProgressionStatusText(status)}, {"level", progression01}});
}

void DesignEventService::SetCustomDimension01(const std::string& value)
{
    Record({{"kind", "dimension"}, {"slot", 1}, {"value", value}});
    const std::vector<std::string>& allowed = m_CustomDimensions[0];
    // An empty list allows nothing, so until SetAvailableCustomDimensions has filled slot 1 every
    // value brings the warning.
    if (IsDevelopmentBuild() && std::find(allowed.begin(), allowed.end(), value) == allowed.end())
        RK_LOG_WARN("analytics: custom dimension 01 \"{}\" is not among its allowed values", value);
}

void DesignEventService::LogException(const std::string& message, const std::string& stackTrace)
{
    // With a limit of 10, reports 1 to 10 are recorded. The 11th finds the counter equal to the
    // limit, warns and moves it to 11, so the 12th and later ones are dropped silently.
    if (m_ErrorsReported >= m_MaxErrorCount)
    {
        if (m_ErrorsReported == m_MaxErrorCount)
            RK_LOG_WARN("analytics: the exception-report limit ({}) is reached; further reports are dropped",
                        m_MaxErrorCount);
        ++m_ErrorsReported;
        return;
    }
    ++m_ErrorsReported;
    Record({{"kind", "exception"}, {"message", message}, {"stack_trace", stackTrace}});
}

std::optional<std::string> DesignEventService::WhyIdIsRefused(const std::string& eventId)
{
    std::vector<std::string> parts;
    std::size_t begin = 0;
    for (;;)
    {
        const std::size_t colon = eventId.find(':', begin);
        // At the last part `colon` is npos, and substr cuts the oversized count to the rest of the
        // text. "a:b" gives "a" and "b", "a::b" gives an empty middle part, and an empty id gives
        // one empty part, so both of the latter are refused.
        parts.push_back(eventId.substr(begin, colon - begin));
        if (colon == std::string::npos)
            break;
        begin = colon + 1;
    }
    if (parts.size() > kMaxIdParts)
        return fmt::format("{} colon-separated parts, at most {} allowed", parts.size(), kMaxIdParts);
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (auto why = WhyPartIsRefused(parts[i], static_cast<int>(i) + 1))
            return why;
    return std::nullopt;
}

} // namespace services
