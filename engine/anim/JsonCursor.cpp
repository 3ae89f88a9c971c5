/*
 * Walks a parsed JSON document and converts its values with strict type checks. Each step down
 * yields a new cursor whose path is extended by the key or index, and every failed check ends in
 * Fail, which throws SceneError with the file and that path. The "Or" readers combine
 * OptionalMember with the typed readers.
 */
#include "engine/anim/JsonCursor.h"

#include "engine/scene/SceneError.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace rk
{

// Only the address of `value` is kept, so the document must outlive this cursor and those derived
// from it.
JsonCursor::JsonCursor(const nlohmann::json& value, std::string file, std::string path)
    : m_Value(&value), m_File(std::move(file)), m_Path(std::move(path))
{
}

JsonCursor JsonCursor::Member(std::string_view key) const
{
    std::optional<JsonCursor> member = OptionalMember(key);
    if (!member)
        Fail("missing member \"" + std::string(key) + "\"");
    return *member;
}

// Absence is the only case that returns nothing; a value that is not an object fails instead.
std::optional<JsonCursor> JsonCursor::OptionalMember(std::string_view key) const
{
    if (!m_Value->is_object())
        Fail("expected an object");
    const auto found = m_Value->find(key);
    if (found == m_Value->end())
        return std::nullopt;
    return JsonCursor(*found, m_File, m_Path + "/" + std::string(key));
}

JsonCursor JsonCursor::Element(std::size_t index) const
{
    // ArraySize fails first on a non-array, so the indexing below always has an array and a valid
    // index.
    if (index >= ArraySize())
        Fail("missing element " + std::to_string(index));
    return JsonCursor((*m_Value)[index], m_File, m_Path + "/" + std::to_string(index));
}

std::size_t JsonCursor::ArraySize() const
{
    if (!m_Value->is_array())
        Fail("expected an array");
    return m_Value->size();
}

void JsonCursor::ForEachMember(const std::function<void(const std::string&, const JsonCursor&)>& visit) const
{
    if (!m_Value->is_object())
        Fail("expected an object");
    for (const auto& [key, value] : m_Value->items())
        visit(key, JsonCursor(value, m_File, m_Path + "/" + key));
}

float JsonCursor::Float() const
{
    if (!m_Value->is_number())
        Fail("expected a number");
    // Integers pass the check above too. The range test is negated so that NaN, which compares
    // false with everything, is rejected along with values such as 1e39.
    const double value = m_Value->get<double>();
    // A cast would turn a value beyond the float range into infinity.
    if (!(std::abs(value) <= static_cast<double>(std::numeric_limits<float>::max())))
        Fail("number out of range for a float");
    return static_cast<float>(value);
}

int JsonCursor::Int() const
{
    if (!m_Value->is_number_integer())
        Fail("expected an integer");
    // Unsigned values are compared as unsigned, since a huge one read as signed could turn
    // negative and seem to fit. For example, 3000000000 exceeds 2147483647 and fails, while 2.0
    // was already refused as a non-integer.
    const bool fits = m_Value->is_number_unsigned()
                          ? m_Value->get<std::uint64_t>() <= std::numeric_limits<int>::max()
                          : m_Value->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                m_Value->get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits)
        Fail("integer out of range");
    return m_Value->get<int>();
}

bool JsonCursor::Bool() const
{
    if (!m_Value->is_boolean())
        Fail("expected true or false");
    return m_Value->get<bool>();
}

std::string JsonCursor::String() const
{
    if (!m_Value->is_string())
        Fail("expected a string");
    return m_Value->get<std::string>();
}

glm::vec3 JsonCursor::Vec3() const
{
    if (!m_Value->is_array() || m_Value->size() != 3)
        Fail("expected an array of three numbers");
    return {Element(0).Float(), Element(1).Float(), Element(2).Float()};
}

// The fallback covers only a missing key; a member of the wrong type, null included, still fails.
float JsonCursor::FloatOr(std::string_view key, float fallback) const
{
    const std::optional<JsonCursor> member = OptionalMember(key);
    return member ? member->Float() : fallback;
}

bool JsonCursor::BoolOr(std::string_view key, bool fallback) const
{
    const std::optional<JsonCursor> member = OptionalMember(key);
    return member ? member->Bool() : fallback;
}

std::string JsonCursor::StringOr(std::string_view key, std::string fallback) const
{
    const std::optional<JsonCursor> member = OptionalMember(key);
    return member ? member->String() : std::move(fallback);
}

void JsonCursor::Fail(const std::string& problem) const
{
    throw SceneError(m_File, m_Path, problem);
}

} // namespace rk
