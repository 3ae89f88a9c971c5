#pragma once
// A hash dictionary saved as two parallel lists, since scene and asset documents store lists only.

#include <unordered_map>
#include <vector>

namespace QuorvelSDKSlim
{

// Derive a concrete table from it; the two lists are what gets saved and loaded.
template <class TKey, class TValue>
class SerializedDictionary : public std::unordered_map<TKey, TValue>
{
public:
    // The keys, in the dictionary's enumeration order at the last save.
    std::vector<TKey> keyData;
    // The values, index-aligned with `keyData`.
    std::vector<TValue> valueData;

    // Copies the dictionary into the two lists.
    void OnBeforeSerialize()
    {
        keyData.clear();
        valueData.clear();
        for (const auto& [key, value] : *this)
        {
            keyData.push_back(key);
            valueData.push_back(value);
        }
    }
    // Rebuilds the dictionary from the two lists; a key listed twice keeps its later value.
    void OnAfterDeserialize()
    {
        this->clear();
        for (std::size_t i = 0; i < keyData.size() && i < valueData.size(); ++i)
            (*this)[keyData[i]] = valueData[i];
    }

protected:
    // Only the concrete tables, which name their fields, are created.
    SerializedDictionary() = default;
};

} // namespace QuorvelSDKSlim
