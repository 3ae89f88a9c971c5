#pragma once
// Where one ad unit stands, as the mediation debugger lists it.

#include <string_view>

namespace services
{

// The life of an ad unit's current advert.
enum class AdUnitState
{
    // Nothing loaded or loading.
    Idle,
    Loading,
    // Loaded and ready to show.
    Ready,
    // The last load was not filled.
    NoFill,
    // On screen now.
    Showing,
};

// The state as the debugger writes it.
constexpr std::string_view AdUnitStateName(AdUnitState state)
{
    switch (state)
    {
    case AdUnitState::Idle:
        return "idle";
    case AdUnitState::Loading:
        return "loading";
    case AdUnitState::Ready:
        return "ready";
    case AdUnitState::NoFill:
        return "no fill";
    case AdUnitState::Showing:
        return "showing";
    }
    return "unknown";
}

} // namespace services
