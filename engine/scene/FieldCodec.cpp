#include "engine/scene/FieldCodec.h"

#include "engine/core/Transform.h"

#include <charconv>

namespace rk::field_detail
{

double ReadNumber(const nlohmann::json& json, FieldReadContext& context)
{
    if (!json.is_number())
        context.Expected("a number", json);
    return json.get<double>();
}

void ReadNumbers(const nlohmann::json& json, float* out, int count, FieldReadContext& context)
{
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
    const std::size_t digits = text.size() - 1;
    if (text[0] != '#' || (digits != 6 && digits != 8))
        context.Expected("a colour \"#RRGGBB\" or \"#RRGGBBAA\"", text);
    glm::vec4 colour{1.f};
    for (std::size_t channel = 0; channel < digits / 2; ++channel)
    {
        unsigned value = 0;
        const char* begin = text.data() + 1 + channel * 2;
        const auto [end, error] = std::from_chars(begin, begin + 2, value, 16);
        if (error != std::errc() || end != begin + 2)
            context.Expected("a colour \"#RRGGBB\" or \"#RRGGBBAA\"", text);
        colour[static_cast<glm::length_t>(channel)] = static_cast<float>(value) / 255.f;
    }
    return colour;
}

} // namespace

glm::vec4 ReadColour(const nlohmann::json& json, FieldReadContext& context)
{
    if (json.is_string() && !json.get_ref<const std::string&>().empty())
        return ParseHexColour(json.get<std::string>(), context);
    glm::vec4 colour{1.f};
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

nlohmann::json WriteEulerRotation(const glm::quat& rotation)
{
    const glm::vec3 degrees = Transform::QuatToEuler(rotation);
    return nlohmann::json::array({degrees.x, degrees.y, degrees.z});
}

bool IsEmptyReference(const nlohmann::json& json, FieldReadContext& context)
{
    if (json.is_null() || (json.is_string() && json.get_ref<const std::string&>().empty()))
        return true;
    const bool isPath = json.is_string() && json.get_ref<const std::string&>()[0] == '@';
    if (!isPath && !json.is_object())
        context.Expected("a reference \"@Path/To/Object\" or null", json);
    return false;
}

} // namespace rk::field_detail
