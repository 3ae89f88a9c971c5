#pragma once
// A small client of ClickHouse's HTTP interface: gzip-compressed JSONEachRow inserts and text queries.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace services
{

// Talks to one ClickHouse server over HTTP (libcurl, opened at the first request). Not shared between
// threads: each thread makes its own.
class ClickHouseHttp
{
public:
    // What one request came to.
    struct Answer
    {
        // The HTTP status; 0 when no answer came (refused, timed out, unreachable).
        long status = 0;
        // The body of the answer, or the transport's error text when there was none.
        std::string body;

        // The server took the request.
        bool Ok() const { return status >= 200 && status < 300; }
        // The server refused the request itself (bad rows, unknown table): sending it again cannot help.
        bool Refused() const;
        // The server's exception code in the body ("Code: 117, ..."), 0 when there is none.
        int ExceptionCode() const;
    };

    // A client of the server at `endpoint` ("http://127.0.0.1:8123"); each request gives up after `timeout`.
    ClickHouseHttp(std::string endpoint, std::chrono::milliseconds timeout);
    ~ClickHouseHttp();
    ClickHouseHttp(const ClickHouseHttp&) = delete;
    ClickHouseHttp& operator=(const ClickHouseHttp&) = delete;

    // Inserts `rows` (JSON objects, one per line) into `table`, sent gzip-compressed.
    Answer InsertJsonEachRow(const std::string& table, const std::string& rows);
    // Runs `sql` and returns its text answer (statements, SELECT ... FORMAT TabSeparated).
    Answer Query(const std::string& sql);

    // Requests give up early whenever `shouldAbort` answers true (checked while they wait).
    void SetAbortCheck(std::function<bool()> shouldAbort) { m_ShouldAbort = std::move(shouldAbort); }

    // `text` compressed as a gzip stream.
    static std::string Gzip(const std::string& text);

private:
    struct Connection;
    // Makes the connection at the first request; false, with `reason`, when curl cannot be had.
    bool Connect(std::string& reason);
    // Posts `body` to the server with `query` in the address.
    Answer Post(const std::string& query, const std::string& body, bool gzipped);

    // The server's address.
    std::string m_Endpoint;
    // Per-request limit (unused in the browser build, which sends nothing).
    [[maybe_unused]] std::chrono::milliseconds m_Timeout;
    // Asked while a request waits whether to give it up.
    std::function<bool()> m_ShouldAbort;
    // The curl handle, reused so connections are kept alive; null before the first request.
    std::unique_ptr<Connection> m_Connection;
};

} // namespace services
