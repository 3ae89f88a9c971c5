/*
 * Downloads one document over http or https into memory with libcurl, or explains in one line why
 * it could not. Fetch refuses other addresses first, then gets the shared library, makes an easy
 * handle, has Configure set it up and runs the transfer on the calling thread. During the run
 * libcurl calls OnBody and OnProgress, which share a Transfer with Fetch: the body collected so
 * far, the cap and the caller's cancel flag. Fetch then turns the transfer's state and libcurl's
 * code into a Response. The browser build has none of this and answers each address with a
 * failure.
 */
#include "services/remoteconfig/HttpGet.h"

#include "engine/log/Log.h"

#ifndef __EMSCRIPTEN__
#include "services/http/CurlLibrary.h"
#endif

#include <algorithm>
#include <cctype>

namespace services
{

namespace
{

#ifndef __EMSCRIPTEN__
// What the transfer callbacks share with Fetch.
struct Transfer
{
    std::string body;
    std::size_t maxBytes = 0;
    bool overCap = false;
    const std::atomic<bool>* cancel = nullptr;
};

// libcurl hands over the body in pieces, so the cap is checked against the running total before a
// piece is stored. With a cap of 10 and 8 bytes held, a piece of 2 fits exactly, while a piece of
// 3 is refused whole and nothing of it is kept.
std::size_t OnBody(char* i_Data, std::size_t i_Size, std::size_t i_Count, void* i_Transfer)
{
    auto& transfer = *static_cast<Transfer*>(i_Transfer);
    const std::size_t bytes = i_Size * i_Count;
    if (transfer.body.size() + bytes > transfer.maxBytes)
    {
        transfer.overCap = true;
        return 0; // a short count makes libcurl stop with a write error
    }
    transfer.body.append(i_Data, bytes);
    return bytes;
}

// libcurl calls this about once a second even while nothing arrives, so a cancel ends a stalled wait.
int OnProgress(void* i_Transfer, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // A non-zero return makes libcurl abort the transfer, so curl_easy_perform gives an error code
    // and Fetch reports a failure.
    return static_cast<Transfer*>(i_Transfer)->cancel->load() ? 1 : 0;
}
#endif

// Only the text is lowered, so the prefix must be given in lower case. The size test comes first
// because std::equal would otherwise read past the end of a shorter text.
bool StartsWithNoCase(const std::string& i_Text, std::string_view i_Prefix)
{
    return i_Text.size() >= i_Prefix.size() &&
           std::equal(i_Prefix.begin(), i_Prefix.end(), i_Text.begin(),
                      [](char i_Prefix, char i_Text)
                      { return std::tolower(static_cast<unsigned char>(i_Text)) == i_Prefix; });
}

HttpGet::Response Failure(std::string i_Error)
{
    HttpGet::Response response;
    response.error = std::move(i_Error);
    return response;
}

#ifndef __EMSCRIPTEN__
// Sets up `i_Curl` for one bounded GET of `i_Url` into `i_Transfer`.
void Configure(const CurlLibrary& i_Library, CURL* i_Curl, const std::string& i_Url,
               const RemoteConfigOptions& i_Limits, Transfer& i_Transfer, char* i_ErrorBuffer)
{
    i_Library.curl_easy_setopt(i_Curl, CURLOPT_URL, i_Url.c_str());
    i_Library.curl_easy_setopt(i_Curl, CURLOPT_PROTOCOLS_STR, "http,https");
    i_Library.curl_easy_setopt(i_Curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    i_Library.curl_easy_setopt(i_Curl, CURLOPT_FOLLOWLOCATION, 1L);
    i_Library.curl_easy_setopt(i_Curl, CURLOPT_MAXREDIRS, 3L);
    i_Library.curl_easy_setopt(i_Curl, CURLOPT_CONNECTTIMEOUT_MS, i_Limits.connectTimeoutMs);
    i_Library.curl_easy_setopt(i_Curl, CURLOPT_TIMEOUT_MS, i_Limits.totalTimeoutMs);
    // This stops a transfer whose announced length is already too large; OnBody covers answers
    // that announce no length or turn out longer.
    i_Library.curl_easy_setopt(i_Curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(i_Limits.maxBytes));
    // Time-outs must not raise signals in a threaded game.
    i_Library.curl_easy_setopt(i_Curl, CURLOPT_NOSIGNAL, 1L);
    // Without this a 404 would count as a success and its error page would be returned as the
    // document.
    i_Library.curl_easy_setopt(i_Curl, CURLOPT_FAILONERROR, 1L);
    i_Library.curl_easy_setopt(i_Curl, CURLOPT_WRITEFUNCTION, &OnBody);
    i_Library.curl_easy_setopt(i_Curl, CURLOPT_WRITEDATA, &i_Transfer);
    // The progress callback is off by default in libcurl; without this line OnProgress would not
    // run and a cancel would go unnoticed.
    i_Library.curl_easy_setopt(i_Curl, CURLOPT_NOPROGRESS, 0L);
    i_Library.curl_easy_setopt(i_Curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    i_Library.curl_easy_setopt(i_Curl, CURLOPT_XFERINFODATA, &i_Transfer);
    i_Library.curl_easy_setopt(i_Curl, CURLOPT_ERRORBUFFER, i_ErrorBuffer);
}
#endif

} // namespace

bool HttpGet::IsHttpUrl(const std::string& i_Url)
{
    return StartsWithNoCase(i_Url, "http://") || StartsWithNoCase(i_Url, "https://");
}

#ifdef __EMSCRIPTEN__
// The page has no libcurl and no thread to wait on a transfer: an address is refused, with the reason.
HttpGet::Response HttpGet::Fetch(const std::string& i_Url, const RemoteConfigOptions& /*i_Limits*/,
                                 const std::atomic<bool>& /*i_Cancel*/)
{
    if (!IsHttpUrl(i_Url))
        return Failure("only http and https addresses are fetched: " + i_Url);
    RK_LOG_INFO("http: the browser build does not fetch {}", i_Url);
    return Failure("the browser build fetches no http(s) address: " + i_Url);
}
#else
HttpGet::Response HttpGet::Fetch(const std::string& i_Url, const RemoteConfigOptions& i_Limits,
                                 const std::atomic<bool>& i_Cancel)
{
    if (!IsHttpUrl(i_Url))
        return Failure("only http and https addresses are fetched: " + i_Url);
    std::string missing;
    const CurlLibrary* lib = CurlLibrary::Shared().Get(missing);
    if (!lib)
        return Failure("fetching " + i_Url + " failed: " + missing);
    const CurlLibrary::Easy curl = lib->NewEasy();
    if (!curl)
        return Failure("libcurl could not start a transfer");
    // The handle keeps raw pointers to this object and to the error buffer, so both must stay in
    // place until curl_easy_perform has returned.
    Transfer transfer;
    transfer.maxBytes = i_Limits.maxBytes;
    transfer.cancel = &i_Cancel;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Configure(*lib, curl.get(), i_Url, i_Limits, transfer, errorBuffer);
    const CURLcode code = lib->curl_easy_perform(curl.get());
    // The cap is tested before the general error: a stop by OnBody comes back as a plain write
    // error, which would hide the real reason.
    if (transfer.overCap || code == CURLE_FILESIZE_EXCEEDED)
        return Failure("the answer of " + i_Url + " is over the cap of " + std::to_string(i_Limits.maxBytes) +
                       " bytes");
    // libcurl may leave the buffer empty; the generic text for the code then stands in.
    if (code != CURLE_OK)
        return Failure("fetching " + i_Url +
                       " failed: " + (errorBuffer[0] ? errorBuffer : lib->curl_easy_strerror(code)));
    Response response;
    response.ok = true;
    response.body = std::move(transfer.body);
    return response;
}
#endif

} // namespace services
