/*
 * Turns each callback of an ad network into one line of text that tests can compare. Callbacks
 * append through Add, which may run on the network's own thread, so a mutex guards the lines and
 * the thread flag. The reading methods first wait for pending callbacks, which makes their results
 * repeatable.
 */
#include "NetworkRecorder.h"

namespace adnet_test
{

NetworkRecorder::NetworkRecorder(services::AdNetwork& network) : m_Network(network)
{
    services::AdNetworkCallbacks callbacks;
    // The inner lambda keeps the name as a bare pointer, which is fine because the names passed in
    // are string literals.
    auto unit = [this](const char* name)
    { return [this, name](const std::string& id) { Add(std::string(name) + " " + id); }; };
    auto unitError = [this](const char* name)
    {
        return [this, name](const std::string& id, int code)
        { Add(std::string(name) + " " + id + " " + std::to_string(code)); };
    };
    callbacks.sdkInitialized = [this] { Add("sdkInitialized"); };
    callbacks.bannerLoaded = unit("bannerLoaded");
    callbacks.bannerLoadFailed = unitError("bannerLoadFailed");
    callbacks.interstitialLoaded = unit("interstitialLoaded");
    callbacks.interstitialLoadFailed = unitError("interstitialLoadFailed");
    callbacks.interstitialDisplayed = unit("interstitialDisplayed");
    callbacks.interstitialDisplayFailed = unitError("interstitialDisplayFailed");
    callbacks.interstitialClicked = unit("interstitialClicked");
    callbacks.interstitialHidden = unit("interstitialHidden");
    callbacks.rewardedLoaded = unit("rewardedLoaded");
    callbacks.rewardedLoadFailed = unitError("rewardedLoadFailed");
    callbacks.rewardedDisplayed = unit("rewardedDisplayed");
    callbacks.rewardedDisplayFailed = unitError("rewardedDisplayFailed");
    callbacks.rewardedClicked = unit("rewardedClicked");
    callbacks.rewardedReceivedReward = [this](const std::string& id, const services::AdReward& reward)
    { Add("rewardedReceivedReward " + id + " " + reward.label); };
    callbacks.rewardedHidden = unit("rewardedHidden");
    // Registered last, when the members Add uses are already built, and under this as the key the
    // destructor removes.
    m_Network.AddListener(this, std::move(callbacks));
}

NetworkRecorder::~NetworkRecorder()
{
    m_Network.RemoveListener(this);
    // A callback already on its way may still arrive: this recorder must outlive it.
    m_Network.WaitForCallbacks();
}

std::vector<std::string> NetworkRecorder::Lines()
{
    // Waits before taking the lock: a pending callback needs the same lock in Add, so waiting
    // while holding it would deadlock.
    m_Network.WaitForCallbacks();
    std::lock_guard lock(m_Lock);
    return m_Lines;
}

void NetworkRecorder::Clear()
{
    m_Network.WaitForCallbacks();
    std::lock_guard lock(m_Lock);
    m_Lines.clear();
}

bool NetworkRecorder::AllOnCallbackThread()
{
    m_Network.WaitForCallbacks();
    std::lock_guard lock(m_Lock);
    return m_AllOnCallbackThread;
}

void NetworkRecorder::Add(std::string line)
{
    const bool onCallbackThread = m_Network.IsCallbackThread();
    std::lock_guard lock(m_Lock);
    // Once false it stays false, and Clear does not reset it.
    m_AllOnCallbackThread = m_AllOnCallbackThread && onCallbackThread;
    m_Lines.push_back(std::move(line));
}

} // namespace adnet_test
