#pragma once
// Registration of the UI component types for scene files.

namespace rk
{

// Registers Canvas, RectTransform, Image, Text, RichText, Button and Slider; safe to call more than once.
void RegisterUiTypes();

} // namespace rk
