/*
 * Shows the network's current full-screen advert and passes taps on its buttons back to the
 * network. The network owns the state: each Refresh reads what is showing and updates texts and
 * the close button from it, or deactivates the overlay when nothing is showing. One set of
 * objects, built on first need, serves both rewarded and other adverts, so whatever differs
 * between them has to be set on every refresh.
 */
#include "services/adnet/AdCreativeOverlay.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "services/adnet/AdNetwork.h"
#include "services/adnet/OverlayBuilder.h"

#include <cmath>

namespace services
{

namespace
{

constexpr glm::vec4 kVeil{0.05f, 0.06f, 0.16f, 0.96f};
constexpr glm::vec4 kCard{0.16f, 0.55f, 0.98f, 1.0f};
constexpr glm::vec4 kInstall{0.15f, 0.82f, 0.36f, 1.0f};
constexpr glm::vec4 kClose{0.92f, 0.26f, 0.3f, 1.0f};

// Both anchors are the same point, so `size` is the full size and `position` runs from that point
// to the centre. The close button, 150 wide at -110 from the right edge, therefore ends 35 units
// inside it.
OverlayRect At(glm::vec2 anchor, glm::vec2 position, glm::vec2 size)
{
    return {anchor, anchor, position, size, {0.5f, 0.5f}};
}

// Whole seconds left, counted up so that "1" shows until the very end.
int SecondsLeft(const ShowingAd& ad, double now)
{
    // With a start of 10, a duration of 5 and a time of 12.3, the 2.7 seconds left give 3; past
    // the end the result stays 0.
    return int(std::ceil(std::max(0.0, ad.startedAt + ad.duration - now)));
}

std::string CountdownText(const ShowingAd& ad, int secondsLeft)
{
    // The rewarded text changes when the network grants the reward, not when the clock reaches 0.
    if (ad.format == AdFormat::Rewarded)
        return ad.rewardGranted ? "Reward granted" : "Reward in " + std::to_string(secondsLeft);
    return secondsLeft > 0 ? "Close in " + std::to_string(secondsLeft) : "";
}

} // namespace

AdCreativeOverlay::AdCreativeOverlay(AdNetwork& network) : m_Network(network) {}

void AdCreativeOverlay::Refresh(rk::World& world)
{
    const std::optional<ShowingAd> showing = m_Network.Showing();
    if (!showing)
    {
        if (m_Root)
            m_Root->SetActive(false);
        return;
    }
    if (!m_Root)
        Build(world);
    m_Root->SetActive(true);
    // The button listeners are added once in Build and read this at the tap, so it must name the
    // current advert.
    m_AdUnitId = showing->adUnitId;
    const int secondsLeft = SecondsLeft(*showing, m_Network.Now());
    m_Kind->SetText(showing->format == AdFormat::Rewarded ? "REWARDED VIDEO" : "ADVERTISEMENT");
    m_Countdown->SetText(CountdownText(*showing, secondsLeft));
    // A rewarded video may be left at any time (forfeiting the reward); an interstitial once it has played.
    m_Close->gameObject()->SetActive(showing->format == AdFormat::Rewarded || secondsLeft == 0);
}

void AdCreativeOverlay::Build(rk::World& world)
{
    rk::Canvas* canvas = OverlayBuilder::Canvas(world, "Ad Network Creative", kSortingOrder);
    rk::GameObject& root = *canvas->gameObject();
    m_Root = &root;
    // The veil takes every tap, so nothing of the game under it reacts while the advert plays.
    rk::UiImage* veil = OverlayBuilder::Panel(root, "Ad Veil", OverlayBuilder::Fill(), kVeil);
    rk::GameObject& screen = *veil->gameObject();
    m_Kind = OverlayBuilder::Label(screen, "Ad Kind", At({0.5f, 1.0f}, {0.0f, -150.0f}, {900.0f, 90.0f}),
                                   "ADVERTISEMENT", 56.0f);
    m_Countdown = OverlayBuilder::Label(screen, "Ad Countdown",
                                        At({0.5f, 1.0f}, {0.0f, -250.0f}, {900.0f, 80.0f}), "", 52.0f);
    rk::UiImage* card = OverlayBuilder::Panel(
        screen, "Ad Card", At({0.5f, 0.5f}, {0.0f, 0.0f}, {860.0f, 1100.0f}), kCard, 60.0f);
    rk::GameObject& cardObject = *card->gameObject();
    OverlayBuilder::Label(cardObject, "Ad Title", At({0.5f, 1.0f}, {0.0f, -180.0f}, {800.0f, 160.0f}),
                          "RELAY KICK", 120.0f);
    OverlayBuilder::Label(cardObject, "Ad Slogan", At({0.5f, 0.5f}, {0.0f, 60.0f}, {800.0f, 300.0f}),
                          "Pass it on.\nKick it through.\nBeat every street!", 64.0f);
    rk::Button* install =
        OverlayBuilder::Button(cardObject, "Ad Install", At({0.5f, 0.0f}, {0.0f, 180.0f}, {600.0f, 170.0f}),
                               kInstall, "PLAY NOW", 72.0f);
    // The listener holds `this`, so the overlay must stay alive and in place while its buttons can
    // be tapped.
    install->onClick.AddListener([this] { m_Network.ClickAd(m_AdUnitId); });
    m_Close = OverlayBuilder::Button(
        screen, "Ad Close", At({1.0f, 1.0f}, {-110.0f, -150.0f}, {150.0f, 150.0f}), kClose, "X", 80.0f);
    // Nothing is hidden here; the overlay disappears at the next Refresh that finds no advert
    // showing.
    m_Close->onClick.AddListener([this] { m_Network.CloseAd(m_AdUnitId); });
}

} // namespace services
