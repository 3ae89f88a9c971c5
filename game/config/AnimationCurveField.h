#pragma once
// Animation curves in configuration documents: a list of keys {time, value, inTangent, outTangent}.

#include "engine/scene/FieldCodec.h"
#include "engine/tween/AnimationCurve.h"

// Reads and writes an easing curve as its keys; absent tangents are flat.
template <>
struct rk::FieldCodec<rk::AnimationCurve>
{
    // Reads the list of keys.
    static void Read(const nlohmann::json& json, rk::AnimationCurve& value, rk::FieldReadContext& context);
    // Writes the keys in time order.
    static void Write(const rk::AnimationCurve& value, nlohmann::json& out, rk::FieldWriteContext& context);

private:
    // Reads one key.
    static rk::Keyframe ReadKey(const nlohmann::json& json, rk::FieldReadContext& context);
    // Reads the number member `name` of a key.
    static float ReadNumber(const nlohmann::json& json, const char* name, rk::FieldReadContext& context);
};
