#pragma once
// The values the analytics services carry: typed parameters in the order they were added.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace services
{

// One parameter value: a whole number (written as a JSON integer), a floating number or a text.
using AnalyticsValue = std::variant<std::int64_t, double, std::string>;
// Named parameters in the order they were added (the order is part of what a service receives).
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;
// Named texts in the order they were added.
using AnalyticsStrings = std::vector<std::pair<std::string, std::string>>;

} // namespace services
