/*
 * Checks the remote configuration load at each level: parsing a text, reading a file, fetching
 * over HTTP, and running a load on the backend's own thread. The file and HTTP cases build their
 * options with From or Quick and mostly pass them through LoadNow, so source selection, the size
 * cap and parsing are exercised together. Failures are told apart by words in the error text, so
 * rewording those messages breaks tests here. The backend cases call Wait, or let the destructor
 * run, before they look at what the other thread did.
 */
#include "LocalHttpServer.h"

#include "services/remoteconfig/HttpGet.h"
#include "services/remoteconfig/RemoteConfigBackend.h"
#include "services/remoteconfig/RemoteConfigDocument.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>

using services::HttpGet;
using services::RemoteConfigBackend;
using services::RemoteConfigDocument;
using services::RemoteConfigOptions;
using services::RemoteConfigResult;

namespace
{

// An empty i_Words is found at position 0 of any string, so a case that names no words passes this
// check.
bool Mentions(const RemoteConfigResult& i_Result, const std::string& i_Words)
{
    return i_Result.error.find(i_Words) != std::string::npos;
}

// Runs the load on the calling thread with a cancel flag that stays false, so the result can come
// only from the source, the cap or the time limits.
RemoteConfigResult LoadNow(const RemoteConfigOptions& i_Options)
{
    const std::atomic<bool> cancel{false};
    return RemoteConfigBackend::Load(i_Options, cancel);
}

// The default cap of 1048576 bytes is far above the small documents used here, so it matters only
// in tests that pass their own. The time limits keep the defaults of the options type.
RemoteConfigOptions From(const std::string& i_Source, std::size_t i_MaxBytes = 1024 * 1024)
{
    RemoteConfigOptions options;
    options.source = i_Source;
    options.maxBytes = i_MaxBytes;
    return options;
}

// ---- the document --------------------------------------------------------------------------------------

struct DocumentCase
{
    const char* text;
    bool ok;
    // Words the error must contain. For valid JSON of the wrong kind this is the kind that was
    // found, such as "array" for [1, 2].
    const char* error;
};

class RemoteConfigDocumentTest : public ::testing::TestWithParam<DocumentCase>
{
};

TEST_P(RemoteConfigDocumentTest, OnlyAJsonObjectIsAccepted)
{
    const DocumentCase& c = GetParam();
    const RemoteConfigResult result = RemoteConfigDocument::Parse(c.text);
    EXPECT_EQ(result.ok, c.ok) << c.text;
    EXPECT_TRUE(Mentions(result, c.error)) << result.error;
    if (!c.ok)
    {
        // A refused text must still leave an empty object, so looking for a key finds nothing
        // rather than a null or a half-parsed value.
        EXPECT_TRUE(result.values.is_object() && result.values.empty());
    }
}

// Two sorts of refusal are covered: valid JSON whose top level is not an object, where the error
// names the kind, and text the parser cannot finish, such as an object cut off after its first
// key.
INSTANTIATE_TEST_SUITE_P(
    Texts, RemoteConfigDocumentTest,
    ::testing::Values(DocumentCase{R"({"MaxContinueAmount": 2})", true, ""}, DocumentCase{"{}", true, ""},
                      DocumentCase{"[1, 2]", false, "array"}, DocumentCase{"3", false, "number"},
                      DocumentCase{R"("text")", false, "string"}, DocumentCase{"null", false, "null"},
                      DocumentCase{R"({"a": )", false, "not valid JSON"},
                      DocumentCase{"", false, "not valid JSON"}));

// A number, a boolean and a string are compared as such, so a parse that turned every value into
// text would fail.
TEST(RemoteConfigDocumentTest, KeepsEveryMemberWithItsType)
{
    const RemoteConfigResult result = RemoteConfigDocument::Parse(R"({"a": 1, "b": true, "c": "x"})");
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.values.at("a"), 1);
    EXPECT_EQ(result.values.at("b"), true);
    EXPECT_EQ(result.values.at("c"), "x");
}

// ---- files ---------------------------------------------------------------------------------------------

class RemoteConfigFileTest : public ::testing::Test
{
protected:
    std::string Write(const std::string& i_Text)
    {
        // The temporary stream is destroyed at the end of this statement, so the text is flushed
        // and the file closed before the path is returned. Opening truncates, so a second Write
        // replaces the first. Binary mode keeps the file's size equal to the text's, which the cap
        // test relies on.
        std::ofstream(m_File, std::ios::binary) << i_Text;
        return m_File.string();
    }
    // Removing a file that does not exist is not an error, so tests that never call Write can
    // share this.
    void TearDown() override { std::filesystem::remove(m_File); }

    // The process id keeps test processes running side by side apart. Tests within one process
    // reuse the same name, so each must leave no file behind.
    std::filesystem::path m_File =
        std::filesystem::temp_directory_path() / ("rk-remoteconfig-" + std::to_string(::getpid()) + ".json");
};

TEST_F(RemoteConfigFileTest, AFileHoldingAnObjectGivesItsValues)
{
    const RemoteConfigResult result = LoadNow(From(Write(R"({"IsAdsEnabled": false})")));
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.values.at("IsAdsEnabled"), false);
}

TEST_F(RemoteConfigFileTest, AMissingFileIsAFailure)
{
    // The path is used without calling Write, so this depends on the file having been removed
    // after earlier tests.
    const RemoteConfigResult result = LoadNow(From(m_File.string()));
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(Mentions(result, "cannot read"));
}

TEST_F(RemoteConfigFileTest, AFileNotHoldingAnObjectIsAFailure)
{
    const RemoteConfigResult result = LoadNow(From(Write("[\"IsAdsEnabled\"]")));
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(Mentions(result, "not a JSON object"));
}

TEST_F(RemoteConfigFileTest, TheSizeCapAdmitsItsLimitAndRefusesOneByteMore)
{
    // This text is 22 bytes long. The trailing space added below makes 23 and is still valid JSON,
    // so only the cap can refuse it.
    const std::string document = R"({"ConfigVersion": "2"})";
    EXPECT_TRUE(LoadNow(From(Write(document), document.size())).ok);
    const RemoteConfigResult over = LoadNow(From(Write(document + " "), document.size()));
    EXPECT_FALSE(over.ok);
    EXPECT_TRUE(Mentions(over, "over the cap"));
}

// ---- the backend's thread --------------------------------------------------------------------------------

TEST_F(RemoteConfigFileTest, EveryCompletionGetsTheOneOutcomeBeforeOrAfterItIsKnown)
{
    RemoteConfigBackend backend(From(Write(R"({"InterstitialMinLevel": 4})")));
    std::optional<RemoteConfigResult> early;
    // The callback writes to a local by reference, so early may be read only once Wait has
    // returned.
    backend.FetchAsync([&](const RemoteConfigResult& i_Result) { early = i_Result; });
    backend.Wait();
    ASSERT_TRUE(early && early->ok);
    std::optional<RemoteConfigResult> late;
    backend.FetchAsync([&](const RemoteConfigResult& i_Result) { late = i_Result; });
    ASSERT_TRUE(late) << "an outcome already known is handed over at once";
    EXPECT_EQ(late->values, early->values);
}

TEST(RemoteConfigBackendTest, TheLoaderRunsOffTheCallingThread)
{
    std::thread::id loaderThread;
    // The injected loader takes the place of the real one, so the source is never opened.
    // loaderThread is declared first and so outlives the backend that writes to it.
    RemoteConfigBackend backend(From("unused"),
                                [&](const RemoteConfigOptions&, const std::atomic<bool>&)
                                {
                                    loaderThread = std::this_thread::get_id();
                                    return RemoteConfigResult::Failure("done");
                                });
    backend.Wait();
    EXPECT_NE(loaderThread, std::this_thread::get_id());
}

// ---- http ------------------------------------------------------------------------------------------------

TEST(HttpGetTest, OnlyHttpAndHttpsAddressesCount)
{
    EXPECT_TRUE(HttpGet::IsHttpUrl("http://example.org/a.json"));
    EXPECT_TRUE(HttpGet::IsHttpUrl("HTTPS://example.org"));
    EXPECT_FALSE(HttpGet::IsHttpUrl("ftp://example.org/a.json"));
    EXPECT_FALSE(HttpGet::IsHttpUrl("file:///etc/passwd"));
    // These cases rule out looser matching: a bare "http" prefix would accept httpx, and a search
    // anywhere in the text would accept the /tmp path.
    EXPECT_FALSE(HttpGet::IsHttpUrl("httpx://example.org"));
    EXPECT_FALSE(HttpGet::IsHttpUrl("http:/example.org"));
    EXPECT_FALSE(HttpGet::IsHttpUrl("/tmp/http://x"));
    EXPECT_FALSE(HttpGet::IsHttpUrl(""));
}

class RemoteConfigHttpTest : public ::testing::Test
{
protected:
    static RemoteConfigOptions Quick(const std::string& i_Url, std::size_t i_MaxBytes = 1024 * 1024)
    {
        RemoteConfigOptions options = From(i_Url, i_MaxBytes);
        // The total limit of 400 ms is shorter than the connect limit, so it is the one that ends
        // a stalled fetch.
        options.connectTimeoutMs = 1000;
        options.totalTimeoutMs = 400;
        return options;
    }
};

TEST_F(RemoteConfigHttpTest, AnObjectServedOverHttpGivesItsValues)
{
    LocalHttpServer server(LocalHttpServer::Ok(R"({"IsBannerEnabled": true, "ConfigVersion": "7"})"));
    const RemoteConfigResult result = LoadNow(Quick(server.Url()));
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.values.at("IsBannerEnabled"), true);
    EXPECT_EQ(result.values.at("ConfigVersion"), "7");
    // Exactly one request means the load neither probes the address first nor repeats the fetch.
    EXPECT_EQ(server.Requests(), 1);
}

TEST_F(RemoteConfigHttpTest, AnAnswerThatIsNotAnObjectIsAFailure)
{
    LocalHttpServer server(LocalHttpServer::Ok("[true]"));
    const RemoteConfigResult result = LoadNow(Quick(server.Url()));
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(Mentions(result, "not a JSON object"));
}

TEST_F(RemoteConfigHttpTest, AnErrorStatusIsAFailure)
{
    // The body is a valid object on purpose, so only the status can cause the failure.
    LocalHttpServer server(LocalHttpServer::Reply("404 Not Found", "", R"({"IsAdsEnabled": false})"));
    const RemoteConfigResult result = LoadNow(Quick(server.Url()));
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(Mentions(result, "failed"));
}

TEST_F(RemoteConfigHttpTest, AnAnswerOverTheCapIsRefusedWhetherOrNotItsLengthIsAnnounced)
{
    // The body is 19 + 200 + 2 = 221 bytes, well over the cap of 100 used below.
    const std::string body = R"({"ConfigVersion": ")" + std::string(200, 'x') + "\"}";
    LocalHttpServer announced(LocalHttpServer::Ok(body));
    // Without a length the server just closes after the body: only the bytes themselves tell.
    LocalHttpServer unannounced("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body);
    // The list holds pointers because an initializer list would copy the servers themselves.
    for (const LocalHttpServer* server : {&announced, &unannounced})
    {
        const RemoteConfigResult result = LoadNow(Quick(server->Url(), 100));
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(Mentions(result, "over the cap")) << result.error;
    }
}

struct RefusedCase
{
    const char* url;
};

class RefusedAddressTest : public ::testing::TestWithParam<RefusedCase>
{
};

TEST_P(RefusedAddressTest, AnAddressOfAnotherSchemeIsNeverFetched)
{
    const RemoteConfigResult result = LoadNow(From(GetParam().url));
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(Mentions(result, "only http and https")) << result.error;
}

// The capitalised FILE row checks that changing the case of a scheme does not get it past the
// refusal.
INSTANTIATE_TEST_SUITE_P(Schemes, RefusedAddressTest,
                         ::testing::Values(RefusedCase{"file:///etc/passwd"},
                                           RefusedCase{"ftp://127.0.0.1/a.json"},
                                           RefusedCase{"gopher://127.0.0.1/"},
                                           RefusedCase{"FILE:///etc/hostname"}));

TEST_F(RemoteConfigHttpTest, ARedirectToAnotherSchemeIsNotFollowed)
{
    LocalHttpServer server(LocalHttpServer::Reply("302 Found", "Location: file:///etc/hostname\r\n", ""));
    const RemoteConfigResult result = LoadNow(Quick(server.Url()));
    EXPECT_FALSE(result.ok);
    // The load fails whether or not the redirect is followed, so ok alone cannot tell. A host name
    // handed to the parser would show up as a JSON error.
    EXPECT_FALSE(Mentions(result, "not valid JSON")) << "the redirect target must not have been read";
}

TEST_F(RemoteConfigHttpTest, AServerThatNeverAnswersTimesOutWithoutHoldingTheCaller)
{
    LocalHttpServer server("", true);
    RemoteConfigBackend backend(Quick(server.Url()));
    // Atomic because the test reads it while the backend's thread may be writing. The plain string
    // error is read only after Wait.
    std::atomic<bool> completed{false};
    std::string error;
    backend.FetchAsync(
        [&](const RemoteConfigResult& i_Result)
        {
            error = i_Result.error;
            completed = true;
        });
    EXPECT_FALSE(completed) << "the fetch must wait on the backend's thread, not the caller's";
    backend.Wait();
    EXPECT_TRUE(completed);
    EXPECT_NE(error.find("failed"), std::string::npos) << error;
}

TEST_F(RemoteConfigHttpTest, DestroyingTheBackendEndsAStalledTransferLongBeforeItsTimeOut)
{
    LocalHttpServer server("", true);
    RemoteConfigOptions options = Quick(server.Url());
    // A minute's limit against the 20 second bound below means the test can pass only if
    // destruction cuts the transfer short.
    options.totalTimeoutMs = 60000;
    const auto start = std::chrono::steady_clock::now();
    {
        RemoteConfigBackend backend(options);
        // Constructing the backend already starts the load, without FetchAsync. Waiting for the
        // request to arrive ensures the destructor meets a transfer in progress rather than one
        // not yet begun.
        while (server.Requests() == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The backend's scope has closed by now, so the measured time includes its destructor.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

} // namespace
