/*
 * Writes a reference as its token, or null without a target or callback.
 */
#include "engine/scene/FieldWriteContext.h"

#include <nlohmann/json.hpp>

namespace rk
{

void FieldWriteContext::WriteReference(const Object* target, nlohmann::json& out) const
{
    out = target && m_TokenFor ? m_TokenFor(*target) : nlohmann::json();
}

} // namespace rk
