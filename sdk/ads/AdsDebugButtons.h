#pragma once
// The hidden advert test panel: opened by a quick series of taps on a hidden control when the remote
// test-suite switch is on, with a button per ads-manager and simulate operation and the dummy-ads switch.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"

#include <string>
#include <utility>
#include <vector>

namespace rk
{
class Button;
class GameObject;
class RefFinder;
class Text;
} // namespace rk

namespace QuorvelSDKSlim
{

class AdsManagerBase;
class IMediationNetwork;

// Sits on an always-active holder; its "Panel" child is the panel and its "TestSuiteTrigger" child the
// hidden control. Buttons named after the operations ("TestShowBanner", ...) are wired when present.
class AdsDebugButtons : public rk::Component
{
public:
    // Taps needed to open the panel.
    int ClickCounterDefault = 6;
    // Longest gap between two taps of a series, in seconds.
    float AllowedLastClickDeltaTime = 2.0f;
    // Taps still missing.
    int ClickCounter = -1;
    // The dummy-ads label's format, "{0}" standing for the switch (the label's text when empty).
    std::string m_ForceDummyAdsFormat;
    // The dummy-ads label.
    rk::Ref<rk::Text> ForceDummyAds;
    // The panel (the "Panel" child when empty).
    rk::Ref<rk::GameObject> Panel;

    // One tap on the hidden control: opens the panel after a quick enough series.
    void TryOpenTestSuiteClicked();
    // Hides the panel.
    void Close();
    // Whether the panel is open.
    bool IsOpen() const;
    // Opens the network's diagnostic screen.
    void ShowMediationDebugPanel();
    // Flips the dummy-ads switch and writes it into `i_Text`.
    void ToggleForceDummyAds(rk::Text* i_Text);
    // The test operations, one per button.
    void TestShowBanner();
    void TestFailBanner();
    void TestHideBanner();
    void TestDestroyBanner();
    void TestLoadInterstitial();
    void TestShowInterstitial();
    void TestFailInterstitial();
    void TestShowRewardVideo();
    void TestFailShowRewardVideo();

    // Hides the panel, takes the label's format and wires the buttons.
    void Awake() override;
    // Writes the switch into the label.
    void OnEnable() override;
    // Finds the panel and the named buttons.
    void SetRefs(rk::RefFinder& i_Refs);

    // The component's serialised fields.
    static void DescribeFields(rk::Fields<AdsDebugButtons>& f);

private:
    // A named button and the operation it runs.
    using Binding = std::pair<const char*, void (AdsDebugButtons::*)()>;
    // Every button the panel may carry.
    static const std::vector<Binding>& Bindings();

    // Shows the panel and logs that it was opened.
    void open();
    // The format with the current switch written in.
    std::string DummyAdsLabel() const;
    // The ads manager, or null.
    static AdsManagerBase* Ads();
    // The ads manager's adapter, or null.
    static IMediationNetwork* Adapter();

    // Real time of the last tap, or -1 before the first.
    float m_TimeFromLastClick = -1.0f;
    // The buttons found, with their operations.
    std::vector<std::pair<rk::Ref<rk::Button>, void (AdsDebugButtons::*)()>> m_Buttons;
    // The hidden control.
    rk::Ref<rk::Button> m_Trigger;
    // The button that flips the dummy-ads switch.
    rk::Ref<rk::Button> m_ToggleDummyAds;
};

} // namespace QuorvelSDKSlim
