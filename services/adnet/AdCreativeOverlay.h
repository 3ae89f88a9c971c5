#pragma once
// The network's own full-screen creative: a card over everything with a countdown and a close control.

#include "engine/core/Ref.h"

#include <string>

namespace rk
{
class Button;
class GameObject;
class Text;
class World;
} // namespace rk

namespace services
{

class AdNetwork;

// Mirrors the network's showing creative; its controls close or click the advert on the network.
class AdCreativeOverlay
{
public:
    // The canvas order of the creative: above every game canvas.
    static constexpr int kSortingOrder = 32000;

    // An overlay for `network`, built on the first refresh.
    explicit AdCreativeOverlay(AdNetwork& network);
    // Shows, updates or hides the creative to match the network (main thread, once per frame).
    void Refresh(rk::World& world);
    // The overlay's root object, null until built or once the world destroyed it.
    rk::GameObject* Root() const { return m_Root.Get(); }

private:
    void Build(rk::World& world);

    AdNetwork& m_Network;
    rk::Ref<rk::GameObject> m_Root;
    rk::Ref<rk::Text> m_Kind;
    rk::Ref<rk::Text> m_Countdown;
    rk::Ref<rk::Button> m_Close;
    // The ad unit on screen, which the controls act on.
    std::string m_AdUnitId;
};

} // namespace services
