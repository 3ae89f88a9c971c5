#pragma once
// The banner as the overlay draws it.

#include <glm/vec4.hpp>

#include <string>

namespace services
{

// A snapshot of a created banner.
struct BannerView
{
    std::string adUnitId;
    std::string placement;
    // Colour behind the creative, across the screen's width.
    glm::vec4 background{0.0f, 0.0f, 0.0f, 0.0f};
    // Whether a creative has loaded into the view.
    bool loaded = false;
    // Whether the view is shown.
    bool visible = false;
};

} // namespace services
