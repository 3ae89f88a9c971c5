#pragma once
// A one-thread HTTP server on 127.0.0.1 for tests: it answers every request with one fixed reply, or
// holds the connection open without a word.

#include <atomic>
#include <string>
#include <thread>

// Serves on a free port from construction until destruction.
class LocalHttpServer
{
public:
    // A server that sends `i_Reply` (a whole HTTP response) to every request; with `i_Silent`, it reads
    // the request and never answers.
    explicit LocalHttpServer(std::string i_Reply, bool i_Silent = false);
    // Stops serving and closes every connection.
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // "http://127.0.0.1:<port>" followed by `i_Path`.
    std::string Url(const std::string& i_Path = "/config.json") const;
    // Requests received so far.
    int Requests() const { return m_Requests.load(); }

    // A 200 reply carrying `i_Body` as JSON.
    static std::string Ok(const std::string& i_Body);
    // A reply with `i_Status` (e.g. "404 Not Found") and extra header lines.
    static std::string Reply(const std::string& i_Status, const std::string& i_Headers,
                             const std::string& i_Body);

private:
    void Serve();

    std::string m_Reply;
    bool m_Silent;
    int m_Listener = -1;
    int m_Port = 0;
    std::atomic<bool> m_Stop{false};
    std::atomic<int> m_Requests{0};
    std::thread m_Thread;
};
