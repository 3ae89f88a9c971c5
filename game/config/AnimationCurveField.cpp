/*
 * Converts an easing curve to and from a JSON array holding one object per key. Reading walks the
 * array through ReadKey and ReadNumber, collects the keys in a local list and replaces the
 * caller's curve once the loop is done. Writing emits all four members of a key, so its output
 * also satisfies the reader's checks.
 */
#include "game/config/AnimationCurveField.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace rk
{

void FieldCodec<AnimationCurve>::Read(const nlohmann::json& json, AnimationCurve& value,
                                      FieldReadContext& context)
{
    if (!json.is_array())
        context.Expected("a list of curve keys", json);
    std::vector<Keyframe> keys;
    for (std::size_t i = 0; i < json.size(); ++i)
    {
        // Nested with the member scope in ReadNumber, so while a number is read the context holds
        // both, for example 2 and then "time".
        auto scope = context.Enter(i);
        keys.push_back(ReadKey(json[i], context));
    }
    value = AnimationCurve(std::move(keys));
}

void FieldCodec<AnimationCurve>::Write(const AnimationCurve& value, nlohmann::json& out, FieldWriteContext&)
{
    // Starting from an empty array discards what out held and writes a keyless curve as [], which
    // Read accepts.
    out = nlohmann::json::array();
    for (const Keyframe& key : value.keys())
        out.push_back({{"time", key.time},
                       {"value", key.value},
                       {"inTangent", key.inTangent},
                       {"outTangent", key.outTangent}});
}

Keyframe FieldCodec<AnimationCurve>::ReadKey(const nlohmann::json& json, FieldReadContext& context)
{
    if (!json.is_object() || !json.contains("time") || !json.contains("value"))
        context.Expected("a key with \"time\" and \"value\"", json);
    Keyframe key;
    key.time = ReadNumber(json, "time", context);
    key.value = ReadNumber(json, "value", context);
    // Tangents are optional: a curve written by hand usually has flat keys.
    key.inTangent = json.contains("inTangent") ? ReadNumber(json, "inTangent", context) : 0.f;
    key.outTangent = json.contains("outTangent") ? ReadNumber(json, "outTangent", context) : 0.f;
    return key;
}

float FieldCodec<AnimationCurve>::ReadNumber(const nlohmann::json& json, const char* name,
                                             FieldReadContext& context)
{
    auto scope = context.Enter(name);
    return field_detail::ReadFloating<float>(json.at(name), context);
}

} // namespace rk
