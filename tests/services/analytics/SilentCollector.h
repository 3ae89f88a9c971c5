#pragma once
// A collector address on loopback that takes connections and never answers, for uploads that must keep
// retrying (tests of the queue, and the benchmark's worst case for the frame thread).

#include <string>

namespace services::testing
{

// Listens on a free loopback port until destroyed.
class SilentCollector
{
public:
    SilentCollector();
    ~SilentCollector();
    SilentCollector(const SilentCollector&) = delete;
    SilentCollector& operator=(const SilentCollector&) = delete;

    // The http:// address of the port.
    const std::string& Endpoint() const { return m_Endpoint; }

private:
    int m_Fd = -1;
    std::string m_Endpoint;
};

} // namespace services::testing
