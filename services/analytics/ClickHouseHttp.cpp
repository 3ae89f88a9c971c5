/*
 * Sends inserts and SQL statements to a ClickHouse server as HTTP POSTs over one reused curl
 * handle. InsertJsonEachRow and Query both end in Post, which connects on first use, refills the
 * handle's options, blocks until the transfer ends and returns an Answer. Transport failures come
 * back as status 0 with a text in the body, while compression failures throw. Answer::Refused then
 * tells a request that is pointless to repeat from one that may be tried again.
 */
#include "services/analytics/ClickHouseHttp.h"

#include "engine/log/Log.h"

#ifndef __EMSCRIPTEN__
#include "services/http/CurlLibrary.h"
#endif
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <string_view>

namespace services
{

namespace
{

#ifndef __EMSCRIPTEN__
// curl may call this several times for one response, so the pieces are appended. Returning
// anything but the full byte count would make curl fail the transfer.
std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* target)
{
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// curl's progress hook: a non-zero answer ends the transfer.
int CheckAbort(void* shouldAbort, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto& check = *static_cast<const std::function<bool()>*>(shouldAbort);
    // An empty std::function throws when called, so a client without an abort check is tested for
    // first.
    return check && check() ? 1 : 0;
}

// `text` with every byte outside the unreserved set percent-encoded, for a query string.
std::string UrlEncode(const std::string& text)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    // The bytes are taken as unsigned so that values from 0x80 up cannot give a negative index
    // into `hex`. A space (0x20) becomes %20, and 0xC3 becomes %C3: 0xC3 >> 4 is 12, 0xC3 & 15 is
    // 3.
    for (const unsigned char c : text)
    {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || c == '.' || c == '~';
        if (plain)
        {
            out.push_back(static_cast<char>(c));
            continue;
        }
        out.push_back('%');
        out.push_back(hex[c >> 4]);
        out.push_back(hex[c & 15]);
    }
    return out;
}
#endif

// Exception codes of requests the server can never take as sent: the rows or the statement are wrong
// (parse errors, unknown fields, tables or columns, type mismatches). Older servers answer these with 500.
constexpr int kRefusalCodes[] = {6, 16, 26, 27, 38, 41, 47, 53, 60, 62, 69, 70, 72, 81, 117};

} // namespace

int ClickHouseHttp::Answer::ExceptionCode() const
{
    constexpr std::string_view prefix = "Code: ";
    if (body.compare(0, prefix.size(), prefix) != 0)
        return 0;
    // atoi stops at the first non-digit, so "Code: 117, ..." gives 117.
    return std::atoi(body.c_str() + prefix.size());
}

// Any 4xx counts as refused, but a 500 does so only with a listed exception code: 500 with "Code:
// 60, ..." is refused, 500 without a code or a 503 is not. Status 0 is not a refusal either, so an
// unreachable server leaves the request open to another try.
bool ClickHouseHttp::Answer::Refused() const
{
    if (status >= 400 && status < 500)
        return true;
    const int code = ExceptionCode();
    return status == 500 &&
           std::find(std::begin(kRefusalCodes), std::end(kRefusalCodes), code) != std::end(kRefusalCodes);
}

ClickHouseHttp::ClickHouseHttp(std::string endpoint, std::chrono::milliseconds timeout)
    : m_Endpoint(std::move(endpoint)), m_Timeout(timeout)
{
    // Post adds its own slash, so trailing ones are dropped to keep the address from holding two.
    while (!m_Endpoint.empty() && m_Endpoint.back() == '/')
        m_Endpoint.pop_back();
}

ClickHouseHttp::~ClickHouseHttp() = default;

ClickHouseHttp::Answer ClickHouseHttp::InsertJsonEachRow(const std::string& table, const std::string& rows)
{
    // The statement travels in the address, which leaves the body to the compressed rows alone.
    return Post("INSERT INTO " + table + " FORMAT JSONEachRow", Gzip(rows), true);
}

ClickHouseHttp::Answer ClickHouseHttp::Query(const std::string& sql)
{
    // Without a query parameter the server takes the body as the statement, so long SQL does not
    // lengthen the address.
    return Post({}, sql, false);
}

#ifdef __EMSCRIPTEN__
struct ClickHouseHttp::Connection
{
};

// The page has no libcurl (and no thread to wait on a transfer): every request comes back unanswered.
ClickHouseHttp::Answer ClickHouseHttp::Post(const std::string& /*query*/, const std::string& /*body*/,
                                            bool /*gzipped*/)
{
    static std::once_flag logged;
    std::call_once(logged, [this]
                   { RK_LOG_INFO("ClickHouse: the browser build sends no requests ({})", m_Endpoint); });
    return {0, "the browser build sends no HTTP requests"};
}
#else
struct ClickHouseHttp::Connection
{
    const CurlLibrary& library;
    CurlLibrary::Easy curl;
};

// A failure leaves m_Connection null, so the next request tries again. Post passes its answer's
// body as `reason`, which makes the text reach the caller with status 0.
bool ClickHouseHttp::Connect(std::string& reason)
{
    if (m_Connection)
        return true;
    const CurlLibrary* library = CurlLibrary::Shared().Get(reason);
    if (!library)
        return false;
    CurlLibrary::Easy curl = library->NewEasy();
    if (!curl)
    {
        reason = "curl could not start a transfer";
        return false;
    }
    m_Connection.reset(new Connection{*library, std::move(curl)});
    return true;
}

ClickHouseHttp::Answer ClickHouseHttp::Post(const std::string& query, const std::string& body, bool gzipped)
{
    Answer answer;
    if (!Connect(answer.body))
        return answer;
    const CurlLibrary& lib = m_Connection->library;
    CURL* curl = m_Connection->curl.get();
    // Clears the previous request's options, such as a gzip header that would be wrong for a plain
    // query, but keeps live connections open. Every option therefore has to be set again below.
    lib.curl_easy_reset(curl);
    const std::string url = m_Endpoint + "/" + (query.empty() ? std::string() : "?query=" + UrlEncode(query));
    const CurlLibrary::List headers =
        gzipped ? lib.NewList("Content-Encoding: gzip") : CurlLibrary::List(nullptr, {&lib});
    lib.curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    lib.curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // curl keeps this pointer without copying, so `body`, like the header list, must live until
    // curl_easy_perform returns. The size is given explicitly because gzip data can hold zero
    // bytes, where curl would otherwise stop counting.
    lib.curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    lib.curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    lib.curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    lib.curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
    lib.curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer.body);
    lib.curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(m_Timeout.count()));
    lib.curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(m_Timeout.count()));
    // curl calls the progress hook only while progress is switched on; without this line
    // CheckAbort would never run.
    lib.curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib.curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckAbort);
    lib.curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &m_ShouldAbort);
    // Worker threads must not be interrupted by curl's alarm-based name lookup time-outs.
    lib.curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    const CURLcode result = lib.curl_easy_perform(curl);
    // Time-outs and aborts by CheckAbort end here, and any partly received body is replaced by the
    // error text. An HTTP error such as 500 is a completed transfer and keeps its status and body.
    if (result != CURLE_OK)
    {
        answer.status = 0;
        answer.body = lib.curl_easy_strerror(result);
        return answer;
    }
    lib.curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
    return answer;
}
#endif

std::string ClickHouseHttp::Gzip(const std::string& text)
{
    z_stream stream{};
    // 15 + 16: a gzip header and trailer around the deflate stream.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("zlib could not be started");
    // deflateBound gives the largest possible result, so a single deflate call with Z_FINISH can
    // complete.
    std::string out(deflateBound(&stream, static_cast<uLong>(text.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    // total_out is read before deflateEnd, and the failure is thrown after it, so the stream's
    // memory is released either way.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw std::runtime_error("gzip compression failed");
    return out;
}

} // namespace services
