// The desktop opener: only web, store and file addresses reach it, and every opener it starts is reaped.

#include "engine/core/Application.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// Puts a stand-in `xdg-open` first on PATH that notes its pid and argument, for the test's length.
class FakeOpener
{
public:
    FakeOpener()
        : m_Folder(fs::temp_directory_path() / ("rk-opener-" + std::to_string(::getpid()))),
          m_OldPath(std::getenv("PATH") ? std::getenv("PATH") : "")
    {
        fs::create_directories(m_Folder);
        const fs::path script = m_Folder / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\necho \"$$ $1\" >> '" << Log().string() << "'\n";
        fs::permissions(script, fs::perms::owner_all);
        setenv("PATH", (m_Folder.string() + ":" + m_OldPath).c_str(), 1);
    }
    ~FakeOpener()
    {
        setenv("PATH", m_OldPath.c_str(), 1);
        fs::remove_all(m_Folder);
    }

    // "pid argument" of every run, once it has written its line.
    std::vector<std::string> Runs(std::size_t expected) const
    {
        std::vector<std::string> lines;
        for (int attempt = 0; attempt < 200 && lines.size() < expected; ++attempt)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            lines.clear();
            std::ifstream in(Log());
            for (std::string line; std::getline(in, line);)
                lines.push_back(line);
        }
        return lines;
    }

private:
    fs::path Log() const { return m_Folder / "runs.txt"; }

    fs::path m_Folder;
    std::string m_OldPath;
};

// Whether process `pid` is gone (reaped) within two seconds, rather than left as a zombie.
bool IsReaped(const std::string& pid)
{
    for (int attempt = 0; attempt < 200; ++attempt)
    {
        if (!fs::exists("/proc/" + pid))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(UrlOpenerTest, WebStoreAndFileAddressesOpenAndTheOpenerIsReaped)
{
    FakeOpener opener;
    const std::vector<std::string> urls{"https://example.org/a?b=c", "http://example.org",
                                        "market://details?id=x", "itms-apps://itunes.apple.com/app/id1",
                                        "file:///tmp/relaykick"};
    for (const std::string& url : urls)
        EXPECT_TRUE(rk::Application::OpenWithDesktop(url)) << url;
    const std::vector<std::string> runs = opener.Runs(urls.size());
    ASSERT_EQ(runs.size(), urls.size());
    for (const std::string& run : runs)
    {
        const std::string pid = run.substr(0, run.find(' '));
        EXPECT_TRUE(IsReaped(pid)) << "opener " << run << " is left as a zombie";
    }
}

TEST(UrlOpenerTest, OptionsAndOtherSchemesNeverReachTheOpener)
{
    FakeOpener opener;
    for (const std::string url : {"--help", "-x https://example.org", "javascript:alert(1)", "ftp://host/x",
                                  "", "relative/path", " https://example.org"})
        EXPECT_FALSE(rk::Application::OpenWithDesktop(url)) << url;
    // An address that opens, sent last: once its opener has run and ended, one started before it would
    // have run too.
    const std::string last = "https://example.org/last";
    ASSERT_TRUE(rk::Application::OpenWithDesktop(last));
    const std::vector<std::string> runs = opener.Runs(1);
    ASSERT_EQ(runs.size(), 1u);
    const std::string pid = runs.front().substr(0, runs.front().find(' '));
    EXPECT_TRUE(IsReaped(pid)) << "opener " << runs.front() << " is left as a zombie";
    EXPECT_EQ(opener.Runs(1), std::vector<std::string>{pid + " " + last});
}

} // namespace
