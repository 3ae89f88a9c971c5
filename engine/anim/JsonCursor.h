#pragma once
// Reads a JSON document while remembering where it is, so every error names the file and the path.

#include <nlohmann/json.hpp>

#include <glm/vec3.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace rk
{

// A position in a parsed document: the value, the file it came from and its JSON pointer.
class JsonCursor
{
public:
    // A cursor on `value`, reported as `path` of `file`.
    JsonCursor(const nlohmann::json& value, std::string file, std::string path = "");

    // The member `key`; fails when this is not an object or the member is missing.
    JsonCursor Member(std::string_view key) const;
    // The member `key`, or nothing when it is absent.
    std::optional<JsonCursor> OptionalMember(std::string_view key) const;
    // Element `index` of an array.
    JsonCursor Element(std::size_t index) const;
    // Number of elements; fails when this is not an array.
    std::size_t ArraySize() const;
    // Calls `visit` for each member of an object, in document order.
    void ForEachMember(const std::function<void(const std::string&, const JsonCursor&)>& visit) const;

    // The value as a number.
    float Float() const;
    // The value as an integer.
    int Int() const;
    // The value as a boolean.
    bool Bool() const;
    // The value as a string.
    std::string String() const;
    // The value as an array of three numbers.
    glm::vec3 Vec3() const;

    // Member `key` as a number, or `fallback` when absent.
    float FloatOr(std::string_view key, float fallback) const;
    // Member `key` as a boolean, or `fallback` when absent.
    bool BoolOr(std::string_view key, bool fallback) const;
    // Member `key` as a string, or `fallback` when absent.
    std::string StringOr(std::string_view key, std::string fallback) const;

    // Throws SceneError at this position.
    [[noreturn]] void Fail(const std::string& problem) const;
    // The JSON pointer of this position ("" for the document).
    const std::string& Path() const { return m_Path; }
    // The file being read.
    const std::string& File() const { return m_File; }

private:
    // The value at this position, owned by the document.
    const nlohmann::json* m_Value;
    // The file being read, for errors.
    std::string m_File;
    // JSON pointer of this position.
    std::string m_Path;
};

} // namespace rk
