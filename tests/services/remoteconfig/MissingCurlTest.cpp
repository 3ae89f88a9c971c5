/*
 * Fetches twice from one local server, first while the shared curl table names a library that
 * cannot be opened, then after that scope has ended. The first fetch must come back as an ordinary
 * failed response whose error carries both the URL and the loader's reason. The second must
 * succeed, which shows that a failed open is not remembered for the rest of the process.
 */
#include "LocalHttpServer.h"

#include "services/http/CurlLibrary.h"
#include "services/remoteconfig/HttpGet.h"
#include "tests/engine/platform/ScopedTableNames.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

using services::CurlLibrary;
using services::HttpGet;
using ::testing::HasSubstr;

constexpr const char* kAbsent = "librk-never-installed.so.4";

services::RemoteConfigOptions Quick()
{
    services::RemoteConfigOptions options;
    options.connectTimeoutMs = 1000;
    options.totalTimeoutMs = 1000;
    return options;
}

TEST(MissingCurlTest, AFetchFailsWithTheReasonAndWorksOnceCurlIsThere)
{
    LocalHttpServer server(LocalHttpServer::Ok(R"({"ConfigVersion": "3"})"));
    const std::atomic<bool> cancel{false};
    {
        rk::test::ScopedTableNames missing(CurlLibrary::Shared(), {kAbsent});
        const HttpGet::Response response = HttpGet::Fetch(server.Url(), Quick(), cancel);
        EXPECT_FALSE(response.ok);
        EXPECT_EQ(response.body, "");
        EXPECT_THAT(response.error, HasSubstr("fetching " + server.Url() + " failed"));
        EXPECT_THAT(response.error, HasSubstr("cannot open " + std::string(kAbsent)));
        // A count of zero shows the fetch gave up before anything reached the server.
        EXPECT_EQ(server.Requests(), 0);
    }
    const HttpGet::Response response = HttpGet::Fetch(server.Url(), Quick(), cancel);
    ASSERT_TRUE(response.ok) << response.error;
    EXPECT_THAT(response.body, HasSubstr("ConfigVersion"));
}

} // namespace
