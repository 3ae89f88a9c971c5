/*
 * Turns marked-up text into lines of styled runs in one left-to-right scan. Parse pairs each '<'
 * with the next '>' and hands what lies between to ApplyTag, which pushes or pops a colour or size
 * on a StyleStack. LineBuilder refers to that same stack and reads its tops for each character, so
 * a tag has to be applied before the text behind it is appended. Lines and StripTags both go
 * through Parse.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <optional>

namespace rk
{

namespace
{
// The style in force and the styles the open tags replaced.
struct StyleStack
{
    // The bottom entry of each stack is the base style. ApplyTag pops only above it, so back() is
    // valid throughout a parse.
    std::vector<glm::vec4> colors;
    std::vector<float> sizes;
};

std::optional<int> HexByte(std::string_view two)
{
    int value = 0;
    const auto [end, error] = std::from_chars(two.data(), two.data() + two.size(), value, 16);
    // from_chars stops at the first character it cannot use, so "1G" would give 1; comparing the
    // end pointer rejects it.
    if (error != std::errc() || end != two.data() + two.size())
        return std::nullopt;
    return value;
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<glm::vec4> ParseHexColor(std::string_view value)
{
    if (value.size() != 7 && value.size() != 9)
        return std::nullopt;
    if (value[0] != '#')
        return std::nullopt;
    glm::vec4 color(1.0f);
    // Seven characters give channels 0 to 2 and leave alpha at the 1.0 set above; nine characters
    // also fill channel 3.
    for (std::size_t channel = 0; channel * 2 + 1 < value.size(); ++channel)
    {
        const std::optional<int> byte = HexByte(value.substr(1 + channel * 2, 2));
        if (!byte)
            return std::nullopt;
        color[static_cast<int>(channel)] = static_cast<float>(*byte) / 255.0f;
    }
    return color;
}

// "N" canvas units or "N%" of `base`.
std::optional<float> ParseSize(std::string_view value, float base)
{
    const bool percent = !value.empty() && value.back() == '%';
    if (percent)
        value.remove_suffix(1);
    float number = 0.0f;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // A lone "%" is empty once its suffix is removed and is refused here, as is trailing text such
    // as "12px".
    if (value.empty() || error != std::errc() || end != value.data() + value.size() || number < 0.0f)
        return std::nullopt;
    // The percentage is of the base size, not of an enclosing tag's size: with base 20, "50%"
    // gives 10 even inside <size=40>.
    return percent ? base * number / 100.0f : number;
}

// Applies the tag `tag` (the text between '<' and '>'); false when it is not a tag we know.
bool ApplyTag(std::string_view tag, StyleStack& stack, float baseSize)
{
    constexpr std::string_view kColor = "color=";
    constexpr std::string_view kSize = "size=";
    if (tag.starts_with(kColor))
    {
        const std::optional<glm::vec4> color = ParseHexColor(tag.substr(kColor.size()));
        if (color)
            stack.colors.push_back(*color);
        return color.has_value();
    }
    if (tag.starts_with(kSize))
    {
        const std::optional<float> size = ParseSize(tag.substr(kSize.size()), baseSize);
        if (size)
            stack.sizes.push_back(*size);
        return size.has_value();
    }
    // A closing tag without its opening one is text.
    if (tag == "/color" && stack.colors.size() > 1)
    {
        // Colours and sizes have separate stacks, so tags of the two kinds may close in crossed
        // order.
        stack.colors.pop_back();
        return true;
    }
    if (tag == "/size" && stack.sizes.size() > 1)
    {
        stack.sizes.pop_back();
        return true;
    }
    return false;
}

// Builds lines of runs: text joins the current run until the style changes or a line breaks.
class LineBuilder
{
public:
    // Starting with one line keeps back() valid and makes empty markup yield a single empty line.
    explicit LineBuilder(const StyleStack& stack) : m_Stack(stack) { m_Lines.emplace_back(); }

    void Append(std::string_view text)
    {
        for (char c : text)
        {
            if (c == '\n')
            {
                // Only the line changes; the style stack is untouched, so an open tag carries on
                // across line breaks.
                m_Lines.emplace_back();
                continue;
            }
            TextLine& line = m_Lines.back();
            const glm::vec4 color = m_Stack.colors.back();
            const float size = m_Stack.sizes.back();
            // Styles are compared by value, so closing a tag and opening an equal one continues
            // the same run.
            if (line.empty() || line.back().color != color || line.back().size != size)
                line.push_back({std::string(), size, color});
            line.back().text.push_back(c);
        }
    }

    std::vector<TextLine> Take() { return std::move(m_Lines); }

private:
    const StyleStack& m_Stack;
    std::vector<TextLine> m_Lines;
};
} // namespace

std::vector<TextLine> RichText::Lines() const
{
    return Parse(text, fontSize, color);
}

std::vector<TextLine> RichText::Parse(std::string_view markup, float size, glm::vec4 color)
{
    StyleStack stack{{color}, {size}};
    LineBuilder builder(stack);
    std::size_t position = 0;
    while (position < markup.size())
    {
        const std::size_t open = markup.find('<', position);
        if (open == std::string_view::npos)
        {
            builder.Append(markup.substr(position));
            break;
        }
        builder.Append(markup.substr(position, open - position));
        const std::size_t close = markup.find('>', open + 1);
        if (close == std::string_view::npos)
        {
            // With no '>' left, no later '<' can form a tag either, so the whole rest is text.
            builder.Append(markup.substr(open));
            break;
        }
        if (!ApplyTag(markup.substr(open + 1, close - open - 1), stack, size))
        {
            // Not a tag: the '<' is text, and scanning resumes right after it.
            builder.Append(markup.substr(open, 1));
            // Stepping past only the '<' lets a tag inside the refused part still count: in "a <
            // b<size=5>c" the first try is " b<size=5", and the next finds "size=5".
            position = open + 1;
            continue;
        }
        position = close + 1;
    }
    return builder.Take();
}

std::string RichText::StripTags(std::string_view markup)
{
    std::string plain;
    // Size and colour do not reach the result; these values merely give the parser a valid base
    // style.
    const std::vector<TextLine> lines = Parse(markup, 1.0f, glm::vec4(1.0f));
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        if (i > 0)
            plain.push_back('\n');
        for (const TextRun& run : lines[i])
            plain += run.text;
    }
    return plain;
}

} // namespace rk
