/*
 * Opens a listening loopback socket and never calls accept. The kernel completes the connections
 * by itself, up to the backlog of 16, so a client connects, sends its request and then waits for a
 * reply that does not come.
 */
#include "SilentCollector.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace services::testing
{

SilentCollector::SilentCollector()
{
    m_Fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(m_Fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::listen(m_Fd, 16);
    ::getsockname(m_Fd, reinterpret_cast<sockaddr*>(&address), &length);
    // bind ran with port 0, so the kernel picked a free port; getsockname wrote it back into
    // address in network byte order.
    m_Endpoint = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

SilentCollector::~SilentCollector()
{
    ::close(m_Fd);
}

} // namespace services::testing
