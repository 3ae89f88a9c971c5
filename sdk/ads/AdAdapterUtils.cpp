/*
 * Queues advert outcomes on the main-thread dispatcher, or drops them with a warning when there is
 * none to run them.
 */
#include "sdk/ads/AdAdapterUtils.h"

#include "engine/log/Log.h"
#include "sdk/util/MainThreadDispatcher.h"

namespace QuorvelSDKSlim
{

void AdAdapterUtils::PostToMainThread(std::function<void()> i_Action, float i_Delay)
{
    if (!MainThreadDispatcher::Exists())
    {
        RK_LOG_WARN("Ads: no main-thread dispatcher, an advert outcome is dropped");
        return;
    }
    // A zero or negative delay takes the overload without a delay.
    if (i_Delay > 0.0f)
        MainThreadDispatcher::Instance().Enqueue(std::move(i_Action), i_Delay);
    else
        MainThreadDispatcher::Instance().Enqueue(std::move(i_Action));
}

} // namespace QuorvelSDKSlim
