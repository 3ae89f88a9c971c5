#pragma once
// Text with inline <color=#RRGGBB[AA]>..</color> and <size=N|N%>..</size> tags.

#include "engine/ui/Text.h"

#include <string_view>
#include <vector>

namespace rk
{

// A Text whose tags change the colour and size of the enclosed part; unknown or broken tags are
// drawn as written.
class RichText : public Text
{
public:
    // The text split into lines of runs, styled by the tags.
    std::vector<TextLine> Lines() const override;
    // Splits `markup` into lines of runs starting from `size` and `color`.
    static std::vector<TextLine> Parse(std::string_view markup, float size, glm::vec4 color);
    // `markup` without its recognised tags.
    static std::string StripTags(std::string_view markup);
};

} // namespace rk
