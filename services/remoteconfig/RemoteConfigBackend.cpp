/*
 * Loads the configured source once and gives the outcome to each completion. Run calls the loader
 * without holding the lock, stores the result, runs the completions queued so far and then
 * releases Wait. FetchAsync queues a completion while there is no result and calls it directly
 * afterwards. The default loader reads a file or fetches an address, and both ways end in the same
 * JSON parser.
 */
#include "services/remoteconfig/RemoteConfigBackend.h"

#include "services/remoteconfig/HttpGet.h"
#include "services/remoteconfig/RemoteConfigDocument.h"

#include <fstream>
#include <iterator>

namespace services
{

namespace
{
// An address with a scheme; anything else is a file path.
bool HasScheme(const std::string& i_Source)
{
    return i_Source.find("://") != std::string::npos;
}
} // namespace

RemoteConfigBackend::RemoteConfigBackend(RemoteConfigOptions i_Options, Loader i_Loader)
    : m_Options(std::move(i_Options)), m_Loader(std::move(i_Loader))
{
#ifdef __EMSCRIPTEN__
    // No threads in the page: the load (a file, or an address refused at once) runs here.
    Run();
#else
    // Started in the body, when the members Run uses are already initialised.
    m_Thread = std::thread([this] { Run(); });
#endif
}

RemoteConfigBackend::~RemoteConfigBackend()
{
    // The flag must be set before the join, or the join would wait for the whole transfer.
    m_Cancel = true;
    if (m_Thread.joinable())
        m_Thread.join();
}

void RemoteConfigBackend::FetchAsync(Completion i_Completion)
{
    std::unique_lock lock(m_Lock);
    if (!m_Result)
    {
        m_Waiting.push_back(std::move(i_Completion));
        return;
    }
    // Copied so that the completion runs without the lock and may call FetchAsync again.
    const RemoteConfigResult result = *m_Result;
    lock.unlock();
    i_Completion(result);
}

void RemoteConfigBackend::Wait()
{
    std::unique_lock lock(m_Lock);
    m_Done.wait(lock, [this] { return m_IsDone; });
}

RemoteConfigResult RemoteConfigBackend::Load(const RemoteConfigOptions& i_Options,
                                             const std::atomic<bool>& i_Cancel)
{
    if (!HasScheme(i_Options.source))
        return LoadFile(i_Options);
    HttpGet::Response response = HttpGet::Fetch(i_Options.source, i_Options, i_Cancel);
    if (!response.ok)
        return RemoteConfigResult::Failure(std::move(response.error));
    return RemoteConfigDocument::Parse(response.body);
}

void RemoteConfigBackend::Run()
{
    RemoteConfigResult result = m_Loader(m_Options, m_Cancel);
    std::vector<Completion> waiting;
    {
        std::lock_guard lock(m_Lock);
        // Storing the result and taking the queue under one lock means a completion is either in
        // the queue or finds the result, so none is lost or run twice.
        m_Result = result;
        waiting.swap(m_Waiting);
    }
    for (const Completion& completion : waiting)
        completion(result);
    {
        // Set after the completions have run, so a completion must not call Wait itself: on this
        // thread it would block forever.
        std::lock_guard lock(m_Lock);
        m_IsDone = true;
    }
    m_Done.notify_all();
}

RemoteConfigResult RemoteConfigBackend::LoadFile(const RemoteConfigOptions& i_Options)
{
    std::ifstream file(i_Options.source, std::ios::binary);
    if (!file)
        return RemoteConfigResult::Failure("cannot read the remote-config file " + i_Options.source);
    // One byte past the cap is enough to know the file is over it, without reading all of a huge one.
    std::string text(i_Options.maxBytes + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (text.size() > i_Options.maxBytes)
        return RemoteConfigResult::Failure("the remote-config file " + i_Options.source +
                                           " is over the cap of " + std::to_string(i_Options.maxBytes) +
                                           " bytes");
    return RemoteConfigDocument::Parse(text);
}

} // namespace services
