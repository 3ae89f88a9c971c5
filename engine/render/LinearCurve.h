#pragma once
// A value that changes over a normalised time 0..1 through linear keys (size and colour over life).

#include "engine/scene/FieldCodec.h"

#include <glm/common.hpp>

#include <algorithm>
#include <vector>

namespace rk
{

// Piecewise-linear curve of T over [0, 1]; constant before the first key and after the last.
template <class T>
class LinearCurve
{
public:
    // One key: the value at time t.
    struct Key
    {
        // Normalised time of the key.
        float t;
        // Value at that time.
        T value;
    };

    // A curve that is `value` everywhere.
    LinearCurve(const T& value = T(1)) : m_Keys{{0.0f, value}} {}
    // A straight line from `from` at t = 0 to `to` at t = 1.
    LinearCurve(const T& from, const T& to) : m_Keys{{0.0f, from}, {1.0f, to}} {}
    // A curve through `keys`; they are sorted by time here, keys of equal time keeping their order (a step).
    explicit LinearCurve(std::vector<Key> keys) : m_Keys(std::move(keys))
    {
        std::stable_sort(m_Keys.begin(), m_Keys.end(), [](const Key& a, const Key& b) { return a.t < b.t; });
        if (m_Keys.empty())
        {
            m_Keys.push_back({0.0f, T(1)});
        }
    }

    // The value at normalised time `t`.
    T Evaluate(float t) const
    {
        if (t <= m_Keys.front().t)
        {
            return m_Keys.front().value;
        }
        for (std::size_t i = 1; i < m_Keys.size(); ++i)
        {
            if (t <= m_Keys[i].t)
            {
                const Key& a = m_Keys[i - 1];
                const Key& b = m_Keys[i];
                const float span = b.t - a.t;
                return span > 0.0f ? glm::mix(a.value, b.value, (t - a.t) / span) : b.value;
            }
        }
        return m_Keys.back().value;
    }

    // The keys in time order (never empty).
    const std::vector<Key>& Keys() const { return m_Keys; }

private:
    // Keys in time order, never empty.
    std::vector<Key> m_Keys;
};

// Curves in files: a plain value for a constant curve, or keys [{"t": 0, "value": v}, ...] with t in 0..1.
// Defined beside the JSON library for the curves particles use (float and colour).
template <class T>
struct FieldCodec<LinearCurve<T>>
{
    // Reads a constant or a key list; a list needs at least one key.
    static void Read(const nlohmann::json& json, LinearCurve<T>& value, FieldReadContext& context);
    // Writes a one-key curve as its value, any other as its key list.
    static void Write(const LinearCurve<T>& value, nlohmann::json& out, FieldWriteContext& context);

private:
    // Both members are required: a key without its time or value would silently become zero.
    static typename LinearCurve<T>::Key ReadKey(const nlohmann::json& json, FieldReadContext& context);
};

extern template struct FieldCodec<LinearCurve<float>>;
extern template struct FieldCodec<LinearCurve<glm::vec4>>;

} // namespace rk
