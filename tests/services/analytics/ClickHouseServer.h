#pragma once
// A real clickhouse-server for tests: free loopback ports, a temporary folder, stopped by its process id.

#include "services/analytics/ClickHouseHttp.h"

#include <filesystem>
#include <string>
#include <sys/types.h>

namespace services::testing
{

// One server process with its data in a temporary folder. Stop and Start keep the folder and the ports,
// so a test can take the server away mid-run and bring it back with its data.
class ClickHouseServer
{
public:
    // Picks two free ports and starts the server; throws when it does not answer in time.
    ClickHouseServer();
    // Stops the server and deletes its folder.
    ~ClickHouseServer();
    ClickHouseServer(const ClickHouseServer&) = delete;
    ClickHouseServer& operator=(const ClickHouseServer&) = delete;

    // The server shared by every test of this process, started on first use and stopped at exit.
    static ClickHouseServer& Shared();
    // Whether clickhouse-server is installed.
    static bool IsInstalled();

    // Starts the server (again) and waits until it answers `SELECT 1`.
    void Start();
    // Stops the server and waits for its process to end.
    void Stop();
    // "http://127.0.0.1:<port>".
    const std::string& Endpoint() const { return m_Endpoint; }
    // Creates `table` from the shipped schema file (its table name replaced).
    void CreateTable(const std::string& table);
    // Runs `sql`; throws when the server does not take it. Returns the text answer.
    std::string Query(const std::string& sql);
    // The first number `sql` answers.
    long long QueryNumber(const std::string& sql);

private:
    // Writes the server's configuration file.
    void WriteConfig() const;

    std::filesystem::path m_Folder;
    int m_HttpPort = 0;
    int m_TcpPort = 0;
    std::string m_Endpoint;
    pid_t m_Pid = -1;
};

} // namespace services::testing
