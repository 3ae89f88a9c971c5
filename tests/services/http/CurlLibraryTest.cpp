/*
 * Checks that libcurl can be loaded at run time by its library name and that a failed load
 * explains itself. The good cases load the built-in name and use the resulting function table; the
 * bad ones pass a library that is absent or is not curl, and expect no table at all.
 */
#include "services/http/CurlLibrary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace services
{
namespace
{

using ::testing::HasSubstr;

TEST(CurlLibraryTest, TheTableLoadsOnThisMachineAndMakesHandles)
{
    // Starts with text in it to show that a successful load clears the message.
    std::string error = "not cleared";
    const std::unique_ptr<CurlLibrary> curl = CurlLibrary::Load(CurlLibrary::BuiltNames(), error);
    ASSERT_NE(curl, nullptr) << error;
    EXPECT_EQ(error, "");
    // The handle and the list are declared after the table, so they are released before it, while
    // its functions are still loaded.
    const CurlLibrary::Easy easy = curl->NewEasy();
    ASSERT_NE(easy, nullptr);
    EXPECT_EQ(curl->curl_easy_setopt(easy.get(), CURLOPT_URL, "http://127.0.0.1/"), CURLE_OK);
    const CurlLibrary::List headers = curl->NewList("Content-Encoding: gzip");
    ASSERT_NE(headers, nullptr);
    EXPECT_STREQ(headers->data, "Content-Encoding: gzip");
    EXPECT_STREQ(curl->curl_easy_strerror(CURLE_OK), "No error");
}

TEST(CurlLibraryTest, TheProcesssTableIsTheLibraryOfTheHeaders)
{
    EXPECT_EQ(CurlLibrary::BuiltNames().libcurl, "libcurl.so.4");
    std::string error;
    EXPECT_NE(CurlLibrary::Shared().Get(error), nullptr) << error;
}

struct BrokenCurl
{
    const char* label;
    const char* soname;
    const char* said;
};

class CurlLibraryBrokenTest : public ::testing::TestWithParam<BrokenCurl>
{
};

TEST_P(CurlLibraryBrokenTest, FailsAsAWholeNamingWhatIsMissing)
{
    std::string error;
    // One missing function is enough to refuse the whole library, so a caller never gets a table
    // with gaps.
    EXPECT_EQ(CurlLibrary::Load({GetParam().soname}, error), nullptr);
    EXPECT_THAT(error, HasSubstr(GetParam().said));
}

// The message lists the missing functions in order, and only its beginning is compared. The lambda
// names each case by its label, which must therefore be unique and valid in a test name.
INSTANTIATE_TEST_SUITE_P(Libraries, CurlLibraryBrokenTest,
                         ::testing::Values(BrokenCurl{"Absent", "librk-never-installed.so.4",
                                                      "cannot open librk-never-installed.so.4"},
                                           // A real library that is not curl lacks every function.
                                           BrokenCurl{"NotCurl", "libm.so.6",
                                                      "libm.so.6 lacks curl_global_init, curl_easy_init"}),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace services
