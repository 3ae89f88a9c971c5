/*
 * Runs a small HTTP server on its own thread, handling one connection at a time: accept, read the
 * request head, count it, then send the fixed reply or hold the connection open. The constructor
 * opens the port before it starts the thread, and the destructor sets a stop flag that the loop
 * checks between polls. The flag and the request counter are atomic because both threads use them.
 */
#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

namespace
{
// Bounds how long an idle server takes to notice the stop flag, and so how long the destructor
// waits.
constexpr int kPollMs = 20;

// Reads what the client sent until the blank line that ends the request head (or the client goes).
void ReadRequestHead(int i_Client)
{
    std::string head;
    char buffer[1024];
    // Searches all the text so far, since the blank line may be split between two reads.
    while (head.find("\r\n\r\n") == std::string::npos)
    {
        const ssize_t got = ::recv(i_Client, buffer, sizeof(buffer), 0);
        if (got <= 0)
            return;
        head.append(buffer, static_cast<std::size_t>(got));
    }
}

void SendAll(int i_Client, const std::string& i_Data)
{
    std::size_t sent = 0;
    // send may take only part of the data, so the loop goes on from where it stopped.
    while (sent < i_Data.size())
    {
        // MSG_NOSIGNAL turns a write to a client that has gone into an error; otherwise SIGPIPE
        // would end the test process.
        const ssize_t wrote = ::send(i_Client, i_Data.data() + sent, i_Data.size() - sent, MSG_NOSIGNAL);
        if (wrote <= 0)
            return;
        sent += static_cast<std::size_t>(wrote);
    }
}
} // namespace

LocalHttpServer::LocalHttpServer(std::string i_Reply, bool i_Silent)
    : m_Reply(std::move(i_Reply)), m_Silent(i_Silent)
{
    m_Listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port, which getsockname reads back below.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (m_Listener < 0 || ::bind(m_Listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(m_Listener, 8) != 0 ||
        ::getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("the test server could not listen on 127.0.0.1");
    m_Port = ntohs(address.sin_port);
    // Started last, because Serve uses the listener at once.
    m_Thread = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer()
{
    // The order matters: the thread must have ended before the listener it polls is closed.
    m_Stop = true;
    m_Thread.join();
    ::close(m_Listener);
}

std::string LocalHttpServer::Url(const std::string& i_Path) const
{
    return "http://127.0.0.1:" + std::to_string(m_Port) + i_Path;
}

std::string LocalHttpServer::Ok(const std::string& i_Body)
{
    return Reply("200 OK", "Content-Type: application/json\r\n", i_Body);
}

std::string LocalHttpServer::Reply(const std::string& i_Status, const std::string& i_Headers,
                                   const std::string& i_Body)
{
    // i_Headers must be empty or end each line with "\r\n", as the next header follows directly.
    // The length is in bytes: a body of "{}" gives Content-Length: 2.
    return "HTTP/1.1 " + i_Status + "\r\n" + i_Headers + "Content-Length: " + std::to_string(i_Body.size()) +
           "\r\nConnection: close\r\n\r\n" + i_Body;
}

void LocalHttpServer::Serve()
{
    // Silent connections stay open until the server stops, as a hung server's would.
    std::vector<int> held;
    while (!m_Stop)
    {
        pollfd listener{m_Listener, POLLIN, 0};
        // A timeout or an error leads back to the stop check; accept is called only when a client
        // is waiting, so it does not block the loop.
        if (::poll(&listener, 1, kPollMs) <= 0)
            continue;
        const int client = ::accept(m_Listener, nullptr, nullptr);
        if (client < 0)
            continue;
        ReadRequestHead(client);
        // Counted before the reply goes out, so a client that has its answer is already included
        // in Requests().
        ++m_Requests;
        if (m_Silent)
        {
            held.push_back(client);
            continue;
        }
        SendAll(client, m_Reply);
        ::close(client);
    }
    for (int client : held)
        ::close(client);
}
