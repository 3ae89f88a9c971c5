#pragma once
// What the network-less adapter shells share: the record they raise on, and the hop to the main thread.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>

namespace QuorvelSDKSlim
{

// Static helpers of the adapter shells.
class AdAdapterUtils
{
public:
    // Makes sure a record is kept: without one handed in, a record filled from the global one (append mode).
    template <class Record>
    static Record& EnsureRecord(std::shared_ptr<Record>& io_Record, const Record& i_GlobalRecord)
    {
        if (!io_Record)
        {
            io_Record = std::make_shared<Record>();
            io_Record->InjectCallBacks(i_GlobalRecord, true);
        }
        return *io_Record;
    }

    // Fills an empty format reference with the first T among the holder's children, inactive ones included.
    template <class T>
    static void FillFromChildren(rk::GameObject& i_Holder, rk::Ref<T>& io_Reference)
    {
        if (!io_Reference)
            io_Reference = i_Holder.GetComponentInChildren<T>(true);
    }

    // Runs `i_Action` on the main thread after `i_Delay` seconds (at the next frame for 0); dropped with
    // one log line when no dispatcher exists.
    static void PostToMainThread(std::function<void()> i_Action, float i_Delay = 0.0f);
};

} // namespace QuorvelSDKSlim
