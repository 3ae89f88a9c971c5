/*
 * Tracks the position within a document being read, so that errors name both the file and the JSON
 * pointer of the value at fault. Callers keep the Scope returned by Enter alive while reading a
 * nested value, and the path shrinks again when it closes. Object references are queued with their
 * token, path and assign callback rather than resolved on the spot.
 */
#include "engine/scene/FieldReadContext.h"

#include "engine/scene/PendingReference.h"
#include "engine/scene/SceneError.h"

#include <algorithm>

namespace rk
{

namespace
{

// JSON pointer escaping keeps keys holding '/' or '~' unambiguous.
std::string EscapePointerSegment(std::string_view key)
{
    std::string escaped;
    for (const char c : key)
    {
        // Each input character is looked at once, so an added '~' is not escaped again: "a/b~c"
        // becomes "a~1b~0c".
        if (c == '~')
            escaped += "~0";
        else if (c == '/')
            escaped += "~1";
        else
            escaped += c;
    }
    return escaped;
}

} // namespace

FieldReadContext::FieldReadContext(std::string file, AssetCache* assets, bool allowReferences)
    : m_File(std::move(file)), m_Assets(assets), m_AllowReferences(allowReferences)
{
}

FieldReadContext::~FieldReadContext() = default;

FieldReadContext::Scope FieldReadContext::Enter(std::string_view key)
{
    m_Path.push_back(EscapePointerSegment(key));
    return Scope(this);
}

FieldReadContext::Scope FieldReadContext::Enter(std::size_t index)
{
    m_Path.push_back(std::to_string(index));
    return Scope(this);
}

std::string FieldReadContext::Path() const
{
    std::string path;
    // The root gives an empty string; element 2 of member "items" gives "/items/2".
    for (const std::string& segment : m_Path)
        path += "/" + segment;
    return path;
}

void FieldReadContext::Fail(std::string_view message) const
{
    throw SceneError(m_File, Path(), std::string(message));
}

void FieldReadContext::Expected(std::string_view what, const nlohmann::json& got) const
{
    Fail("expected " + std::string(what) + ", got " + Describe(got));
}

void FieldReadContext::DeferReference(const nlohmann::json& token, std::function<bool(Object*)> assign,
                                      std::string expectedType)
{
    if (!m_AllowReferences)
        Fail("object references are only allowed in scenes and prefabs");
    // The path is saved as text because the scopes behind it will have closed by the time the
    // reference is resolved.
    m_Pending.push_back({token, Path(), std::move(assign), std::move(expectedType)});
}

std::string FieldReadContext::Describe(const nlohmann::json& value)
{
    constexpr std::size_t kLimit = 40;
    // Only flat values are printed: dumping a deeply nested one would recurse as deep as the file goes.
    if (value.is_structured())
    {
        // [1, [2]] is not flat, so it is described as "an array of 2 elements".
        const bool flat =
            std::none_of(value.begin(), value.end(), [](const auto& e) { return e.is_structured(); });
        if (!flat || value.size() > 8)
            return std::string(value.is_array() ? "an array of " : "an object of ") +
                   std::to_string(value.size()) + (value.is_array() ? " elements" : " members");
    }
    // The replace handler keeps invalid UTF-8 from throwing here and hiding the error being
    // reported.
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > kLimit)
        text = text.substr(0, kLimit) + "...";
    return text;
}

} // namespace rk
