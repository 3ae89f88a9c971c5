/*
 * Ends a load: the error is set before isDone turns true, then listeners run.
 */
#include "engine/scene/AsyncOperation.h"

namespace rk
{

void AsyncOperation::Finish(std::string error)
{
    m_Error = std::move(error);
    if (m_Error.empty())
        m_Progress.store(1.f);
    m_Done.store(true);
    completed.Invoke(this);
}

} // namespace rk
