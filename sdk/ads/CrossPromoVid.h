#pragma once
// The cross-promotion window: a clip of another application with a caption, sliding in when a level has
// loaded, hidden when play starts, and coming back after a close only after enough levels ended.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Fields.h"
#include "sdk/ads/AdConfiguration.h"

#include <string>
#include <vector>

namespace rk
{
class Button;
class RefFinder;
class RectTransform;
class Text;
class VideoPlayer;
} // namespace rk

namespace QuorvelSDKSlim
{

namespace GameManagerV1
{
class GameManagerBase;
}

// Sits on the window's object, which must start active in the scene so that it wakes.
class CrossPromoVid : public rk::Component
{
public:
    // Opens the store page.
    rk::Ref<rk::Button> m_PlayBtn;
    // Closes the window.
    rk::Ref<rk::Button> m_CloseBtn;
    // The sliding panel.
    rk::Ref<rk::RectTransform> m_Parent;
    // The caption.
    rk::Ref<rk::Text> m_Promotext;
    // Plays the clip; its object also carries a button that opens the store page.
    rk::Ref<rk::VideoPlayer> m_VideoPlayer;
    // Captions to choose from.
    std::vector<std::string> m_PromoTexts;
    // Promoted applications to choose from.
    std::vector<rk::AssetRef<AdConfiguration>> m_AdConfigs;
    // Levels finally failed since the window was last shown or closed.
    int m_GameOverCounter = 0;
    // Levels completed since then.
    int m_GameWonCounter = 0;
    // Whether the player closed the window: from then on only the counts bring it back.
    bool m_StartCounters = false;
    // Failed levels that bring the window back.
    int ShowGameOverCountdown = 3;
    // Completed levels that bring the window back.
    int ShowGameWonCountdown = 3;
    // Shows the window on the very first launch too.
    bool ShowOnFirstLaunch = false;

    // The application on show, or null before the window first opened.
    const AdConfiguration* CurrentAd() const { return m_CurrentAd.get(); }

    // Finds the game manager, connects the close button and the level events.
    void Awake() override;
    // Shows or hides the window by the launch count.
    void Start() override;
    // Draws an application and a caption and starts its clip.
    void OnEnable() override;
    // Leaves the level events.
    void OnDestroy() override;
    // Fails the load when a control is missing or there is nothing to promote.
    void SetRefs(rk::RefFinder& i_Refs);

    // The component's serialised fields.
    static void DescribeFields(rk::Fields<CrossPromoVid>& f);

private:
    // Opens the store page of the application on show.
    void onPlay();
    // Counts a completed level.
    void onLevelCompleted();
    // Counts a finally failed level.
    void onLevelFailed();
    // Shows the window when one of the rules says so.
    void onLevelLoaded();
    // Hides the window.
    void onLevelStarted();
    // Clears the counts and slides the window in.
    void show();
    // The player's close: counts from now on decide.
    void closeWindow();
    // Launches counted by the storage, or 0 without a storage.
    static int LaunchCount();

    // The application on show.
    std::shared_ptr<const AdConfiguration> m_CurrentAd;
    // The scene's game manager; the level events are followed only when there is one.
    rk::Ref<GameManagerV1::GameManagerBase> m_GameManager;
};

} // namespace QuorvelSDKSlim
