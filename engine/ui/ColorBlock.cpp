/*
 * Binds each tint, the multiplier and the fade time to the name it is serialised under, so
 * renaming a string changes the stored format.
 */
#include "engine/ui/ColorBlock.h"

namespace rk
{

void ColorBlock::DescribeFields(Fields<ColorBlock>& fields)
{
    fields("normalColor", &ColorBlock::normalColor)("highlightedColor", &ColorBlock::highlightedColor)(
        "pressedColor", &ColorBlock::pressedColor)("selectedColor", &ColorBlock::selectedColor)(
        "disabledColor", &ColorBlock::disabledColor)("colorMultiplier", &ColorBlock::colorMultiplier)(
        "fadeDuration", &ColorBlock::fadeDuration);
}

} // namespace rk
