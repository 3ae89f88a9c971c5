#pragma once
// Values that are easy to get wrong in a store: extremes, odd floats, empty and non-ASCII text.

#include "engine/store/KeyValueStore.h"

#include <string>
#include <vector>

namespace rk::test
{

// One key with the value written under it.
struct StoreSample
{
    std::string key;
    StoreValue value;
};

// A sample of every kind of value, each under its own key (one key is empty).
std::vector<StoreSample> StoreSamples();

// Equality that compares floats bit for bit, so NaN equals itself and -0 differs from +0.
bool SameValue(const StoreValue& a, const StoreValue& b);

} // namespace rk::test
