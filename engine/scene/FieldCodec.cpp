/*
 * Checks and converts JSON values for the field codecs, and writes values back as JSON. Each
 * reader tests the JSON type and passes a mismatch to the context's Expected or Fail; the code
 * after such a test takes the value as good, so it relies on those calls not returning. Readers of
 * arrays and tables hold a context.Enter scope while they read one element. Writers replace what
 * `out` held, except Append and MemberOf, which hand back a slot inside it for the caller to fill.
 */
#include "engine/scene/FieldCodec.h"

#include "engine/core/Transform.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace rk::field_detail
{

std::int64_t ReadSigned(const nlohmann::json& json, FieldReadContext& context, std::int64_t min,
                        std::int64_t max, std::string_view expected)
{
    if (!json.is_number_integer())
        context.Expected(expected, json);
    // The parser stores integers without a minus sign as unsigned. They are compared as unsigned
    // because 18446744073709551615 would turn into -1 as a signed value and pass the range test.
    // `min` is not tested here: ReadInteger passes the limits of a signed type, so it is below
    // zero.
    if (json.is_number_unsigned())
    {
        if (json.get<std::uint64_t>() > static_cast<std::uint64_t>(max))
            context.Fail("integer out of range: " + FieldReadContext::Describe(json));
        return json.get<std::int64_t>();
    }
    const auto raw = json.get<std::int64_t>();
    // For an 8-bit field, -128 passes and -129 fails.
    if (raw < min || raw > max)
        context.Fail("integer out of range: " + FieldReadContext::Describe(json));
    return raw;
}

std::uint64_t ReadUnsigned(const nlohmann::json& json, FieldReadContext& context, std::uint64_t max,
                           std::string_view expected)
{
    if (!json.is_number_integer())
        context.Expected(expected, json);
    // A number written with a minus sign is stored as signed, so -1 stops here instead of wrapping
    // to a huge unsigned value.
    if (!json.is_number_unsigned())
        context.Fail("expected a non-negative integer, got " + FieldReadContext::Describe(json));
    const auto raw = json.get<std::uint64_t>();
    if (raw > max)
        context.Fail("integer out of range: " + FieldReadContext::Describe(json));
    return raw;
}

bool ReadBool(const nlohmann::json& json, FieldReadContext& context)
{
    if (!json.is_boolean())
        context.Expected("true or false", json);
    return json.get<bool>();
}

std::string ReadString(const nlohmann::json& json, FieldReadContext& context)
{
    if (!json.is_string())
        context.Expected("a string", json);
    return json.get<std::string>();
}

const std::string* StringOrNull(const nlohmann::json& json)
{
    // The pointer leads into `json` itself, so it is good only while that value lives unchanged.
    return json.is_string() ? &json.get_ref<const std::string&>() : nullptr;
}

double ReadNumber(const nlohmann::json& json, FieldReadContext& context)
{
    if (!json.is_number())
        context.Expected("a number", json);
    // Integers are numbers too: 2 is read as 2.0.
    return json.get<double>();
}

void ReadNumbers(const nlohmann::json& json, float* out, int count, FieldReadContext& context)
{
    // The length must match exactly, which also keeps the loop inside `out`. A bad element later
    // on leaves the earlier ones already written.
    if (!json.is_array() || json.size() != static_cast<std::size_t>(count))
        context.Expected("an array of " + std::to_string(count) + " numbers", json);
    for (int i = 0; i < count; ++i)
    {
        auto scope = context.Enter(static_cast<std::size_t>(i));
        out[i] = ReadFloating<float>(json[static_cast<std::size_t>(i)], context);
    }
}

void ReadIntegers(const nlohmann::json& json, int* out, int count, FieldReadContext& context)
{
    if (!json.is_array() || json.size() != static_cast<std::size_t>(count))
        context.Expected("an array of " + std::to_string(count) + " integers", json);
    for (int i = 0; i < count; ++i)
    {
        auto scope = context.Enter(static_cast<std::size_t>(i));
        out[i] = ReadInteger<int>(json[static_cast<std::size_t>(i)], context);
    }
}

namespace
{

glm::vec4 ParseHexColour(const std::string& text, FieldReadContext& context)
{
    // `text` must not be empty, or this subtraction wraps; ReadColour lets no empty string
    // through.
    const std::size_t digits = text.size() - 1;
    if (text[0] != '#' || (digits != 6 && digits != 8))
        context.Expected("a colour \"#RRGGBB\" or \"#RRGGBBAA\"", text);
    // Six digits fill three channels and leave alpha at 1: "#FF8000" gives 1, 128/255 (about
    // 0.502), 0 and 1.
    glm::vec4 colour{1.f};
    for (std::size_t channel = 0; channel < digits / 2; ++channel)
    {
        unsigned value = 0;
        const char* begin = text.data() + 1 + channel * 2;
        const auto [end, error] = std::from_chars(begin, begin + 2, value, 16);
        // from_chars succeeds on "1G" after one character, so the end position must be tested as
        // well as the error.
        if (error != std::errc() || end != begin + 2)
            context.Expected("a colour \"#RRGGBB\" or \"#RRGGBBAA\"", text);
        colour[static_cast<glm::length_t>(channel)] = static_cast<float>(value) / 255.f;
    }
    return colour;
}

} // namespace

glm::vec4 ReadColour(const nlohmann::json& json, FieldReadContext& context)
{
    // An empty string falls through to ReadNumbers, which refuses it as not being an array.
    if (json.is_string() && !json.get_ref<const std::string&>().empty())
        return ParseHexColour(json.get<std::string>(), context);
    glm::vec4 colour{1.f};
    // Three numbers leave alpha at 1. Any other shape is held to four, so [1, 0] is reported as
    // not being an array of 4 numbers.
    if (json.is_array() && json.size() == 3)
        ReadNumbers(json, &colour[0], 3, context);
    else
        ReadNumbers(json, &colour[0], 4, context);
    return colour;
}

glm::quat ReadEulerRotation(const nlohmann::json& json, FieldReadContext& context)
{
    glm::vec3 degrees{0.f};
    ReadNumbers(json, &degrees[0], 3, context);
    return Transform::EulerToQuat(degrees);
}

void WriteEulerRotation(nlohmann::json& out, const glm::quat& rotation)
{
    const glm::vec3 degrees = Transform::QuatToEuler(rotation);
    WriteNumbers(out, &degrees[0], 3);
}

bool IsEmptyReference(const nlohmann::json& json, FieldReadContext& context)
{
    if (json.is_null() || (json.is_string() && json.get_ref<const std::string&>().empty()))
        return true;
    // Indexing the first character is allowed because "" has already returned. Only that character
    // is tested here; objects are let through as well.
    const bool isPath = json.is_string() && json.get_ref<const std::string&>()[0] == '@';
    if (!isPath && !json.is_object())
        context.Expected("a reference \"@Path/To/Object\" or null", json);
    return false;
}

std::string ReadAssetPath(const nlohmann::json& json, FieldReadContext& context)
{
    if (json.is_null())
        return {};
    if (!json.is_string())
        context.Expected("an asset path", json);
    // The path comes back as written, without an AssetPaths::IsValid test.
    return json.get<std::string>();
}

std::size_t ArraySize(const nlohmann::json& json, FieldReadContext& context)
{
    if (!json.is_array())
        context.Expected("an array", json);
    return json.size();
}

const nlohmann::json& ElementAt(const nlohmann::json& json, std::size_t index)
{
    // The library does not check this index, so callers stay below ArraySize.
    return json[index];
}

void ForEachMember(const nlohmann::json& json, FieldReadContext& context,
                   const std::function<void(const std::string&, const nlohmann::json&)>& read)
{
    if (!json.is_object())
        context.Expected("an object", json);
    // nlohmann::json keeps members sorted by key, so {"b": 1, "a": 2} calls `read` for "a" first.
    for (const auto& [key, value] : json.items())
        read(key, value);
}

namespace
{

bool IsReserved(const std::string& key, std::initializer_list<std::string_view> reservedKeys)
{
    for (std::string_view reserved : reservedKeys)
        if (key == reserved)
            return true;
    return false;
}

} // namespace

void ReadTableObject(const nlohmann::json& json, FieldReadContext& context, std::size_t fieldCount,
                     const std::function<const std::string&(std::size_t)>& nameOf,
                     std::initializer_list<std::string_view> reservedKeys,
                     const std::function<void(std::size_t, const nlohmann::json&)>& read)
{
    if (!json.is_object())
        context.Expected("an object", json);
    const auto isField = [&](const std::string& key)
    {
        for (std::size_t i = 0; i < fieldCount; ++i)
            if (nameOf(i) == key)
                return true;
        return false;
    };
    // All keys are checked before the first `read`, so a misspelt field fails before any value of
    // the table is changed.
    for (const auto& item : json.items())
    {
        if (!isField(item.key()) && !IsReserved(item.key(), reservedKeys))
        {
            auto scope = context.Enter(item.key());
            context.Fail("unknown field \"" + item.key() + "\"");
        }
    }
    // Goes by the table and not by the JSON, so fields are read in a fixed order. An absent field
    // gets no call and keeps the value it had.
    for (std::size_t i = 0; i < fieldCount; ++i)
    {
        const auto found = json.find(nameOf(i));
        if (found == json.end())
            continue;
        auto scope = context.Enter(nameOf(i));
        read(i, *found);
    }
}

void WriteBool(nlohmann::json& out, bool value)
{
    out = value;
}

void WriteSigned(nlohmann::json& out, std::int64_t value)
{
    out = value;
}

void WriteUnsigned(nlohmann::json& out, std::uint64_t value)
{
    out = value;
}

void WriteNumber(nlohmann::json& out, double value)
{
    out = value;
}

void WriteString(nlohmann::json& out, std::string_view value)
{
    out = std::string(value);
}

void WriteAssetPath(nlohmann::json& out, const std::string& path)
{
    // ReadAssetPath turns null back into "", so an empty path survives a round trip.
    out = path.empty() ? nlohmann::json() : nlohmann::json(path);
}

void WriteNumbers(nlohmann::json& out, const float* values, int count)
{
    // Starting from an array makes a count of 0 come out as [] and drops earlier content. Each
    // float is stored as a double: 0.1f is written as 0.10000000149011612 and reads back as the
    // same float.
    MakeArray(out);
    for (int i = 0; i < count; ++i)
        out.push_back(values[i]);
}

void WriteIntegers(nlohmann::json& out, const int* values, int count)
{
    MakeArray(out);
    for (int i = 0; i < count; ++i)
        out.push_back(values[i]);
}

void MakeArray(nlohmann::json& out)
{
    out = nlohmann::json::array();
}

nlohmann::json& Append(nlohmann::json& out)
{
    out.push_back(nullptr);
    // The next Append to the same array may move its elements, so finish writing through this
    // reference first.
    return out.back();
}

void MakeObject(nlohmann::json& out)
{
    out = nlohmann::json::object();
}

nlohmann::json& MemberOf(nlohmann::json& out, const std::string& key)
{
    // A null `out` becomes an object here; an array or a plain value makes the library throw.
    return out[key];
}

} // namespace rk::field_detail
