#pragma once
// Where a player is in a level, as the design-event service's progression events say it.

namespace services
{

// The status a progression event reports.
enum class ProgressionStatus
{
    Start,
    Complete,
    Fail,
};

// The status as the record writes it: "start", "complete" or "fail".
const char* ProgressionStatusText(ProgressionStatus status);

} // namespace services
