/*
 * Reads and writes curves as JSON in two shapes: a bare value for a constant curve, or a list of
 * objects with a time and a value. Read picks the shape from the JSON and passes each list element
 * through ReadKey, while Write picks it from the number of keys. The values themselves go through
 * the codec of T, so numbers and colours share this code.
 */
#include "engine/render/LinearCurve.h"

#include <nlohmann/json.hpp>

namespace rk
{

template <class T>
void FieldCodec<LinearCurve<T>>::Read(const nlohmann::json& json, LinearCurve<T>& value,
                                      FieldReadContext& context)
{
    // Colours are arrays of numbers too; a key list is told apart by its elements being objects.
    if (!json.is_array() || (!json.empty() && !json.front().is_object()))
    {
        T constant{};
        FieldCodec<T>::Read(json, constant, context);
        value = LinearCurve<T>(constant);
        return;
    }
    if (json.empty())
    {
        context.Fail("a curve needs at least one key");
    }
    std::vector<typename LinearCurve<T>::Key> keys;
    for (std::size_t i = 0; i < json.size(); ++i)
    {
        auto scope = context.Enter(i);
        keys.push_back(ReadKey(json[i], context));
    }
    // The constructor sorts the keys by time, so a file may list them in any order.
    value = LinearCurve<T>(std::move(keys));
}

template <class T>
void FieldCodec<LinearCurve<T>>::Write(const LinearCurve<T>& value, nlohmann::json& out,
                                       FieldWriteContext& context)
{
    const auto& keys = value.Keys();
    // A single key gives the same value at every time, so its own time is not kept: a key at 0.6
    // with value 2 is written as 2 and reads back as a key at 0.
    if (keys.size() == 1)
    {
        return FieldCodec<T>::Write(keys.front().value, out, context);
    }
    out = nlohmann::json::array();
    for (const auto& key : keys)
    {
        nlohmann::json written;
        FieldCodec<T>::Write(key.value, written, context);
        out.push_back({{"t", key.t}, {"value", std::move(written)}});
    }
}

template <class T>
typename LinearCurve<T>::Key FieldCodec<LinearCurve<T>>::ReadKey(const nlohmann::json& json,
                                                                 FieldReadContext& context)
{
    if (!json.is_object() || json.size() != 2 || !json.contains("t") || !json.contains("value"))
    {
        context.Expected("a key {\"t\": time, \"value\": value}", json);
    }
    typename LinearCurve<T>::Key key{};
    {
        auto scope = context.Enter("t");
        FieldCodec<float>::Read(json["t"], key.t, context);
        // The test is negated so that NaN, for which both comparisons are false, is refused too.
        if (!(key.t >= 0.0f && key.t <= 1.0f))
        {
            context.Fail("key time must lie in 0..1, got " + FieldReadContext::Describe(json["t"]));
        }
    }
    auto scope = context.Enter("value");
    FieldCodec<T>::Read(json["value"], key.value, context);
    return key;
}

// The template bodies are visible only here, so a curve of another type needs its own line here
// and a matching extern declaration in the header.
template struct FieldCodec<LinearCurve<float>>;
template struct FieldCodec<LinearCurve<glm::vec4>>;

} // namespace rk
