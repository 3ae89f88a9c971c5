/*
 * Maps a progression status to a fixed lowercase word; a value outside the three enumerators reads
 * as "start".
 */
#include "services/analytics/ProgressionStatus.h"

namespace services
{

const char* ProgressionStatusText(ProgressionStatus status)
{
    switch (status)
    {
    case ProgressionStatus::Start:
        return "start";
    case ProgressionStatus::Complete:
        return "complete";
    case ProgressionStatus::Fail:
        return "fail";
    }
    return "start";
}

} // namespace services
