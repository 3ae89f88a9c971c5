/*
 * Runs a real clickhouse-server as a child process for tests. Construction makes a temporary
 * folder, picks two ports, writes the configuration and starts the server, returning only once it
 * answers a query. m_Pid holds the state: positive while a child is running, -1 otherwise, and
 * both Start and Stop do nothing when there is nothing to change. SQL goes over HTTP to the
 * endpoint, and failures surface as exceptions.
 */
#include "ClickHouseServer.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace services::testing
{

namespace
{

constexpr const char* kServerBinary = "/usr/bin/clickhouse-server";
constexpr const char* kServerBinaryAlternative = "/usr/sbin/clickhouse-server";

std::string ServerBinary()
{
    // The alternative path is returned unchecked, so IsInstalled tests the result again.
    return ::access(kServerBinary, X_OK) == 0 ? kServerBinary : kServerBinaryAlternative;
}

// A loopback port nobody listens on now (the kernel's pick for a socket bound to port 0).
int FreePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("no free loopback port");
    ::close(fd);
    // The kernel reports the port in network byte order. The socket is closed first so that the
    // server can bind the port.
    return ntohs(address.sin_port);
}

std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

ClickHouseServer::ClickHouseServer()
{
    // A writable array, because mkdtemp replaces the X characters in place with the name it
    // created.
    char pattern[] = "/tmp/rk-clickhouse-XXXXXX";
    if (!::mkdtemp(pattern))
        throw std::runtime_error("no temporary folder for clickhouse-server");
    m_Folder = pattern;
    m_HttpPort = FreePort();
    m_TcpPort = FreePort();
    // The first probe socket is already closed, so the kernel may hand out the same port again.
    while (m_TcpPort == m_HttpPort)
        m_TcpPort = FreePort();
    m_Endpoint = "http://127.0.0.1:" + std::to_string(m_HttpPort);
    WriteConfig();
    Start();
}

ClickHouseServer::~ClickHouseServer()
{
    Stop();
    // With an error code remove_all reports failure instead of throwing, which a destructor must
    // not do.
    std::error_code error;
    std::filesystem::remove_all(m_Folder, error);
}

ClickHouseServer& ClickHouseServer::Shared()
{
    // Destroyed at exit, which stops the process.
    static ClickHouseServer server;
    return server;
}

bool ClickHouseServer::IsInstalled()
{
    return ::access(ServerBinary().c_str(), X_OK) == 0;
}

void ClickHouseServer::WriteConfig() const
{
    const std::string folder = m_Folder.string();
    std::ofstream out(m_Folder / "config.xml");
    out << "<yandex>\n"
        << "  <logger><level>warning</level><log>" << folder << "/server.log</log><errorlog>" << folder
        << "/error.log</errorlog><console>0</console></logger>\n"
        << "  <http_port>" << m_HttpPort << "</http_port>\n"
        << "  <tcp_port>" << m_TcpPort << "</tcp_port>\n"
        << "  <listen_host>127.0.0.1</listen_host>\n"
        << "  <path>" << folder << "/data/</path>\n"
        << "  <tmp_path>" << folder << "/tmp/</tmp_path>\n"
        << "  <users_config>/etc/clickhouse-server/users.xml</users_config>\n"
        << "  <default_profile>default</default_profile>\n"
        << "  <default_database>default</default_database>\n"
        << "  <mark_cache_size>268435456</mark_cache_size>\n"
        << "</yandex>\n";
}

void ClickHouseServer::Start()
{
    if (m_Pid > 0)
        return;
    // These strings are built before the fork because building them may allocate, which the child
    // must not do.
    const std::string config = "--config-file=" + (m_Folder / "config.xml").string();
    const std::string binary = ServerBinary();
    const std::string out = (m_Folder / "stdout.log").string();
    m_Pid = ::fork();
    if (m_Pid == 0)
    {
        // Only async-signal-safe calls between fork and exec: the test process may have threads.
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        ::execl(binary.c_str(), binary.c_str(), config.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (m_Pid < 0)
        throw std::runtime_error("clickhouse-server could not be started");
    // Each probe has its own one-second limit, so a silent server cannot use up the 30 s in one
    // request.
    ClickHouseHttp http(m_Endpoint, std::chrono::milliseconds(1000));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (http.Query("SELECT 1").Ok())
            return;
        int status = 0;
        // A non-blocking check that also reaps a child that has exited. Clearing m_Pid then keeps
        // Stop from signalling an id the system may have reused.
        if (::waitpid(m_Pid, &status, WNOHANG) == m_Pid)
        {
            m_Pid = -1;
            throw std::runtime_error("clickhouse-server ended at start: " +
                                     ReadFile(m_Folder / "stdout.log"));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // When the constructor calls Start and it throws, the destructor does not run, so the child
    // has to be ended here.
    Stop();
    throw std::runtime_error("clickhouse-server did not answer within 30 s");
}

void ClickHouseServer::Stop()
{
    if (m_Pid <= 0)
        return;
    // Killed outright: a graceful stop waits until every client closes its kept-alive connection, and what
    // the server acknowledged is on disk either way.
    ::kill(m_Pid, SIGKILL);
    // Reaps the killed child, so no zombie remains and its ports are released before a restart.
    int status = 0;
    ::waitpid(m_Pid, &status, 0);
    m_Pid = -1;
}

void ClickHouseServer::CreateTable(const std::string& table)
{
    std::string schema = ReadFile(std::filesystem::path(RK_SOURCE_DIR) / "scripts/analytics-schema.sql");
    const std::string name = "relaykick_events";
    // Only the first occurrence is replaced. If the name is not found, as with an unreadable and
    // so empty schema file, replace throws std::out_of_range.
    schema.replace(schema.find(name), name.size(), table);
    // Dropping first gives each caller an empty table even when the shared server already holds
    // one of that name.
    Query("DROP TABLE IF EXISTS " + table);
    Query(schema);
}

std::string ClickHouseServer::Query(const std::string& sql)
{
    ClickHouseHttp http(m_Endpoint, std::chrono::milliseconds(10000));
    const ClickHouseHttp::Answer answer = http.Query(sql);
    if (!answer.Ok())
        throw std::runtime_error("clickhouse-server refused \"" + sql + "\": " + answer.body);
    return answer.body;
}

long long ClickHouseServer::QueryNumber(const std::string& sql)
{
    // stoll reads the leading number and ignores what follows, so "42\n" gives 42. An empty answer
    // throws std::invalid_argument.
    return std::stoll(Query(sql));
}

} // namespace services::testing
