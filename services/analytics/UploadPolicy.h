#pragma once
// How an outbox is shipped to the column store: batch sizes, waits and back-off.

#include <chrono>
#include <cstddef>

namespace services
{

// Tuning of one uploader; the defaults suit a game on a player's machine.
struct UploadPolicy
{
    // Most events in one insert.
    std::size_t maxBatchEvents = 500;
    // How often the outbox is looked at for new events when nothing asks for an upload.
    std::chrono::milliseconds pollInterval{250};
    // First wait after a failed insert; doubled after every further failure.
    std::chrono::milliseconds firstRetryDelay{250};
    // The longest wait between two attempts.
    std::chrono::milliseconds maxRetryDelay{30000};
    // How long one insert may take before it counts as a transport failure.
    std::chrono::milliseconds requestTimeout{10000};
    // How long the uploader keeps shipping what is left when it is stopped.
    std::chrono::milliseconds drainOnStop{2000};
};

} // namespace services
