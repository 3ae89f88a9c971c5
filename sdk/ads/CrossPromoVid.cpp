/*
 * Runs a window that plays the video of a randomly drawn application and opens its store page on a
 * press. Each activation passes through OnEnable, which draws a new application and caption. Level
 * events drive the rest: wins and losses are counted, onLevelLoaded decides whether the window
 * opens, and onLevelStarted hides it. Closing it by its button differs from that hiding, because
 * only closeWindow makes the next opening wait for the counters.
 */
#include "sdk/ads/CrossPromoVid.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/scene/RefFinder.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "engine/video/VideoPlayer.h"
#include "sdk/core/GameManagerBase.h"
#include "sdk/core/Managers.h"
#include "sdk/core/StorageManagerBase.h"
#include "sdk/util/Utils.h"

namespace QuorvelSDKSlim
{

namespace
{
constexpr float k_SlideDuration = 0.25f;

// A uniformly drawn entry; the lists are checked non-empty by the caller.
template <class T>
const T& Pick(const std::vector<T>& i_List)
{
    // Relies on Range leaving out its upper bound: three entries give Range(0, 3) and indexes 0 to
    // 2.
    return i_List[static_cast<std::size_t>(rk::Random::Range(0, static_cast<int>(i_List.size())))];
}
} // namespace

void CrossPromoVid::DescribeFields(rk::Fields<CrossPromoVid>& f)
{
    f("m_PlayBtn", &CrossPromoVid::m_PlayBtn)("m_CloseBtn", &CrossPromoVid::m_CloseBtn)(
        "m_Parent", &CrossPromoVid::m_Parent)("m_Promotext", &CrossPromoVid::m_Promotext)(
        "m_VideoPlayer", &CrossPromoVid::m_VideoPlayer)("m_PromoTexts", &CrossPromoVid::m_PromoTexts)(
        "m_AdConfigs", &CrossPromoVid::m_AdConfigs)("m_GameOverCounter", &CrossPromoVid::m_GameOverCounter)(
        "m_GameWonCounter", &CrossPromoVid::m_GameWonCounter)(
        "m_StartCounters", &CrossPromoVid::m_StartCounters)("ShowGameOverCountdown",
                                                            &CrossPromoVid::ShowGameOverCountdown)(
        "ShowGameWonCountdown", &CrossPromoVid::ShowGameWonCountdown)("ShowOnFirstLaunch",
                                                                      &CrossPromoVid::ShowOnFirstLaunch);
}

void CrossPromoVid::SetRefs(rk::RefFinder& i_Refs)
{
    if (!m_PlayBtn || !m_CloseBtn || !m_Parent || !m_Promotext || !m_VideoPlayer)
        i_Refs.Fail("the cross-promotion window misses one of its controls");
    // An empty list would leave nothing to draw when the window opens.
    if (m_PromoTexts.empty() || m_AdConfigs.empty())
        i_Refs.Fail("the cross-promotion window needs at least one caption and one application");
    for (const auto& config : m_AdConfigs)
        if (!config)
            i_Refs.Fail("the cross-promotion window names an application that is not loaded");
}

void CrossPromoVid::Awake()
{
    m_GameManager = rk::World::Current().FindObjectOfType<GameManagerV1::GameManagerBase>(true);
    if (rk::Button* close = m_CloseBtn.Get())
        close->onClick.AddListener([this] { closeWindow(); });
    if (!m_GameManager)
        return;
    using GameManagerV1::GameManagerBase;
    // Held until OnDestroy and not dropped on disable, because the hidden window must still
    // receive onLevelLoaded to open itself and must keep counting results.
    GameManagerBase::OnLevelStarted.Subscribe(this, &CrossPromoVid::onLevelStarted);
    GameManagerBase::OnLevelLoaded.Subscribe(this, &CrossPromoVid::onLevelLoaded);
    GameManagerBase::OnLevelFailedNoContinue.Subscribe(this, &CrossPromoVid::onLevelFailed);
    GameManagerBase::OnLevelCompleted.Subscribe(this, &CrossPromoVid::onLevelCompleted);
}

void CrossPromoVid::OnDestroy()
{
    using GameManagerV1::GameManagerBase;
    GameManagerBase::OnLevelStarted.Unsubscribe(this, &CrossPromoVid::onLevelStarted);
    GameManagerBase::OnLevelLoaded.Unsubscribe(this, &CrossPromoVid::onLevelLoaded);
    GameManagerBase::OnLevelFailedNoContinue.Unsubscribe(this, &CrossPromoVid::onLevelFailed);
    GameManagerBase::OnLevelCompleted.Unsubscribe(this, &CrossPromoVid::onLevelCompleted);
}

int CrossPromoVid::LaunchCount()
{
    const StorageManagerBase* storage = Managers::Instance()->Storage.Get();
    return storage ? storage->GameLaunchCount() : 0;
}

void CrossPromoVid::Start()
{
    if (ShowOnFirstLaunch)
        return gameObject()->SetActive(true);
    // Launch 1 hides the window and launch 2 or later shows it. A count of 0, which is also the
    // answer without a storage manager, leaves the object as it is.
    const int launches = LaunchCount();
    if (launches == 1)
        gameObject()->SetActive(false);
    else if (launches >= 2)
        gameObject()->SetActive(true);
}

void CrossPromoVid::OnEnable()
{
    // Pick would index into an empty list, so nothing is drawn unless both lists have entries.
    if (m_AdConfigs.empty() || m_PromoTexts.empty())
        return;
    // Kept as a member so that onPlay opens the store page of the same application whose clip is
    // playing.
    m_CurrentAd = Pick(m_AdConfigs).shared();
    if (rk::Text* caption = m_Promotext.Get())
        caption->SetText(Pick(m_PromoTexts));
    rk::VideoPlayer* player = m_VideoPlayer.Get();
    if (player && m_CurrentAd)
        player->SetClip(m_CurrentAd->VideoClip);
    rk::Button* videoButton = player ? player->GetComponent<rk::Button>() : nullptr;
    for (rk::Button* button : {m_PlayBtn.Get(), videoButton})
    {
        if (!button)
            continue;
        // This runs at every activation, so without the clearing a second opening would make one
        // press call onPlay twice. It also removes listeners that other code put on these two
        // buttons.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this] { onPlay(); });
    }
    if (player)
        player->Play();
}

void CrossPromoVid::onPlay()
{
    if (m_CurrentAd)
        Utils::OpenCrossPromoUrlStore(m_CurrentAd->AndroidAppID, m_CurrentAd->IOSAppID);
}

void CrossPromoVid::onLevelCompleted()
{
    // Counts whatever m_StartCounters says; show() and closeWindow() set it back to 0.
    ++m_GameWonCounter;
}

void CrossPromoVid::onLevelFailed()
{
    ++m_GameOverCounter;
}

void CrossPromoVid::onLevelLoaded()
{
    // While m_StartCounters is false, each level load opens the window, except on launch 1. Once
    // closeWindow has set it, a counter must reach its threshold: with ShowGameOverCountdown at 3,
    // the third failure after closing makes the next load open it. The thresholds count on launch
    // 1 too.
    if ((!m_StartCounters && LaunchCount() != 1) || m_GameOverCounter >= ShowGameOverCountdown ||
        m_GameWonCounter >= ShowGameWonCountdown)
        show();
}

void CrossPromoVid::show()
{
    m_GameOverCounter = 0;
    m_GameWonCounter = 0;
    // Until the window is closed by its button, later level loads may open it again without
    // waiting for a threshold.
    m_StartCounters = false;
    gameObject()->SetActive(true);
    rk::RectTransform* panel = m_Parent.Get();
    // During a slide the panel's x is somewhere on the way, and reading it as the resting place
    // would leave the panel stranded there.
    if (!panel || rk::Tweens::IsTweening(panel))
        return;
    const float restX = panel->anchoredPosition.x;
    // The slide starts from the mirrored position: a panel resting at 200 is put at -200 and moves
    // back to 200, while one resting at 0 does not move.
    panel->anchoredPosition.x = -restX;
    rk::UiTweens::AnchorPosX(panel, restX, k_SlideDuration).SetUpdate(true).SetId(panel);
}

void CrossPromoVid::onLevelStarted()
{
    // The counters and m_StartCounters stay untouched, so a window that was merely hidden by a
    // level start can return at the next load.
    gameObject()->SetActive(false);
}

void CrossPromoVid::closeWindow()
{
    m_GameOverCounter = 0;
    m_GameWonCounter = 0;
    // From here on onLevelLoaded depends on the counters alone, which start again from 0.
    m_StartCounters = true;
    gameObject()->SetActive(false);
}

} // namespace QuorvelSDKSlim
