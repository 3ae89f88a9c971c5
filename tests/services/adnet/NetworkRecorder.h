#pragma once
// Listens to every callback of an ad network and keeps them as lines, noting the thread each came on.

#include "services/adnet/AdNetwork.h"

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace adnet_test
{

// Records "<event> <ad unit>[ <code>]" for each callback, in arrival order.
class NetworkRecorder
{
public:
    // Starts listening to `network`.
    explicit NetworkRecorder(services::AdNetwork& network);
    // Stops listening.
    ~NetworkRecorder();

    // Every line so far (after the network delivered what it issued).
    std::vector<std::string> Lines();
    // Forgets the lines so far.
    void Clear();
    // Whether every callback arrived on the network's callback thread, never the test's.
    bool AllOnCallbackThread();

private:
    void Add(std::string line);

    services::AdNetwork& m_Network;
    std::mutex m_Lock;
    std::vector<std::string> m_Lines;
    bool m_AllOnCallbackThread = true;
};

} // namespace adnet_test
