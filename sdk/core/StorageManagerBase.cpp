/*
 * Reads and writes the player's lasting values as integers in PlayerPrefs, one key each, and keeps
 * the current level, score and session counts in memory. The plain getters and setters do no
 * checks; the rules sit in the setters for the in-memory values, which compare the new value with
 * the old or stored one and then raise records or add to lasting totals. Flags go through GetBool
 * and SetBool, and AddCoinsAmount ends in SetCoinsAmount so that listeners hear of the change.
 */
#include "sdk/core/StorageManagerBase.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"

#include <algorithm>
#include <limits>

namespace QuorvelSDKSlim
{

namespace
{
// These strings name values already saved on players' devices; after a change of key the old value
// is no longer found and the default is read.
const std::string STR_GameLaunchCount = "GameLaunchCount";
const std::string STR_CurrentLevelAttempts = "CurrentLevelAttempts";
const std::string STR_TotalAttempts = "TotalAttempts";
const std::string STR_TotalGameWins = "TotalGameWins";
const std::string STR_HighScore = "HighScore";
const std::string STR_HighScoreLevel = "HighScoreLevel";
const std::string STR_CoinsAmount = "CoinsAmount";
const std::string STR_IsSFXMuted = "IsSFXMuted";
const std::string STR_IsMusicMuted = "IsMusicMuted";
const std::string STR_IsVibrationOn = "IsVibrationOn";
const std::string STR_TotalVideosWatched = "TotalVideosWatched";
const std::string STR_TotalInterstitialsWatched = "TotalInterstitialsWatched";

// The coins event belongs to one world: its subscribers die with it.
[[maybe_unused]] const bool s_EventResetOnTeardown =
    (rk::World::AddTeardownHook([] { StorageManagerBase::OnCoinsAmountChanged.Reset(); }), true);

void AddToStored(const std::string& i_Key, int i_Amount)
{
    rk::PlayerPrefs::SetInt(i_Key, rk::PlayerPrefs::GetInt(i_Key, 0) + i_Amount);
}
} // namespace

void StorageManagerBase::OnWakeEvent()
{
    Singleton<StorageManager>::OnWakeEvent();
    // An absent count reads as 0, so the first launch stores 1 and IsFirstLaunch holds until the
    // second stores 2.
    SetGameLaunchCount(GameLaunchCount() + 1);
}

// Going from level 4 to 5 with a record of 4 clears the attempts and stores 5 as the record; going
// back to 3 clears them again and leaves the record. The held level starts at 0, so the first
// non-zero level set in a session clears the attempts as well.
void StorageManagerBase::SetCurrentLevel(int i_Value)
{
    const rk::PlayerPrefs::Batch batch;
    if (i_Value != m_CurrentLevel)
        SetCurrentLevelAttempts(0);
    m_CurrentLevel = i_Value;
    if (HighScoreLevel() < i_Value)
        SetHighScoreLevel(i_Value);
}

void StorageManagerBase::Update()
{
    if (InterstitialCoolDownCounter <= 0)
        return;
    m_Timer += rk::Time::deltaTime();
    // With frames of 0.4 s the timer passes 1 on the third frame, the counter drops by one and the
    // timer restarts at 0. A single frame of 5 s also takes off just one.
    if (m_Timer > 1.f)
    {
        // The excess over the second is dropped on purpose: the pacing rules were tuned that way.
        m_Timer = 0.f;
        --InterstitialCoolDownCounter;
    }
}

int StorageManagerBase::GameLaunchCount() const
{
    return rk::PlayerPrefs::GetInt(STR_GameLaunchCount, 0);
}

void StorageManagerBase::SetGameLaunchCount(int i_Value)
{
    rk::PlayerPrefs::SetInt(STR_GameLaunchCount, i_Value);
}

int StorageManagerBase::CurrentLevelAttempts() const
{
    return rk::PlayerPrefs::GetInt(STR_CurrentLevelAttempts, 0);
}

void StorageManagerBase::SetCurrentLevelAttempts(int i_Value)
{
    rk::PlayerPrefs::SetInt(STR_CurrentLevelAttempts, i_Value);
}

int StorageManagerBase::TotalAttempts() const
{
    return rk::PlayerPrefs::GetInt(STR_TotalAttempts, 0);
}

void StorageManagerBase::SetTotalAttempts(int i_Value)
{
    rk::PlayerPrefs::SetInt(STR_TotalAttempts, i_Value);
}

int StorageManagerBase::TotalGameWins() const
{
    return rk::PlayerPrefs::GetInt(STR_TotalGameWins, 0);
}

void StorageManagerBase::SetTotalGameWins(int i_Value)
{
    rk::PlayerPrefs::SetInt(STR_TotalGameWins, i_Value);
}

int StorageManagerBase::HighScore() const
{
    return rk::PlayerPrefs::GetInt(STR_HighScore, 0);
}

void StorageManagerBase::SetHighScore(int i_Value)
{
    rk::PlayerPrefs::SetInt(STR_HighScore, i_Value);
}

int StorageManagerBase::HighScoreLevel() const
{
    return rk::PlayerPrefs::GetInt(STR_HighScoreLevel, DefaultStartlevel);
}

void StorageManagerBase::SetHighScoreLevel(int i_Value)
{
    rk::PlayerPrefs::SetInt(STR_HighScoreLevel, i_Value);
}

int StorageManagerBase::CoinsAmount() const
{
    return rk::PlayerPrefs::GetInt(STR_CoinsAmount, 0);
}

void StorageManagerBase::SetCoinsAmount(int i_Value)
{
    // Stored before the event, so a handler that reads CoinsAmount sees the new balance.
    rk::PlayerPrefs::SetInt(STR_CoinsAmount, i_Value);
    OnCoinsAmountChanged.Invoke(i_Value);
}

void StorageManagerBase::AddCoinsAmount(int i_Amount)
{
    // Summed wide and clamped: a balance near the top of the range must not wrap to a debt.
    const long long sum = static_cast<long long>(CoinsAmount()) + i_Amount;
    // For example, 2147483600 plus 100 is held at 2147483647. The lower bound is the int minimum,
    // not zero, so a negative amount can take the balance below zero.
    SetCoinsAmount(static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}

bool StorageManagerBase::IsSFXMuted() const
{
    return GetBool(STR_IsSFXMuted, false);
}

void StorageManagerBase::SetIsSFXMuted(bool i_Value)
{
    SetBool(STR_IsSFXMuted, i_Value);
}

bool StorageManagerBase::IsMusicMuted() const
{
    return GetBool(STR_IsMusicMuted, false);
}

void StorageManagerBase::SetIsMusicMuted(bool i_Value)
{
    SetBool(STR_IsMusicMuted, i_Value);
}

bool StorageManagerBase::IsVibrationOn() const
{
    return GetBool(STR_IsVibrationOn, true);
}

void StorageManagerBase::SetIsVibrationOn(bool i_Value)
{
    SetBool(STR_IsVibrationOn, i_Value);
}

int StorageManagerBase::TotalVideosWatched() const
{
    return rk::PlayerPrefs::GetInt(STR_TotalVideosWatched, 0);
}

void StorageManagerBase::SetTotalVideosWatched(int i_Value)
{
    rk::PlayerPrefs::SetInt(STR_TotalVideosWatched, i_Value);
}

int StorageManagerBase::TotalInterstitialsWatched() const
{
    return rk::PlayerPrefs::GetInt(STR_TotalInterstitialsWatched, 0);
}

void StorageManagerBase::SetTotalInterstitialsWatched(int i_Value)
{
    rk::PlayerPrefs::SetInt(STR_TotalInterstitialsWatched, i_Value);
}

void StorageManagerBase::SetCurrentScore(int i_Value)
{
    m_CurrentScore = i_Value;
    // A score equal to the record causes no write.
    if (HighScore() < i_Value)
        SetHighScore(i_Value);
}

void StorageManagerBase::SetGameOverSessionAttempts(int i_Value)
{
    // A rise counts as one loss whatever its size: 0 to 1 and 0 to 3 both add one. Lowering the
    // count, as in a reset to 0, leaves the stored totals alone.
    if (i_Value > m_GameOverSessionAttempts)
    {
        const rk::PlayerPrefs::Batch batch;
        AddToStored(STR_CurrentLevelAttempts, 1);
        AddToStored(STR_TotalAttempts, 1);
        m_IsFirstAttempt = false;
    }
    m_GameOverSessionAttempts = i_Value;
}

void StorageManagerBase::SetGameWonSessionAttempts(int i_Value)
{
    if (i_Value > m_GameWonSessionAttempts)
    {
        m_IsFirstAttempt = false;
        AddToStored(STR_TotalGameWins, 1);
    }
    m_GameWonSessionAttempts = i_Value;
}

void StorageManagerBase::DeleteAllKeys()
{
    // Values held in memory, such as the current level and score, are not touched.
    rk::PlayerPrefs::DeleteAll();
}

void StorageManagerBase::OpenPersistentPath()
{
    rk::Application::OpenURL("file://" + rk::Application::persistentDataPath());
}

bool StorageManagerBase::GetBool(const std::string& i_Key, bool i_DefaultValue)
{
    // The default is passed on as 1 or 0 so that it goes through the same test; a stored 2 would
    // read as false.
    return rk::PlayerPrefs::GetInt(i_Key, i_DefaultValue ? 1 : 0) == 1;
}

void StorageManagerBase::SetBool(const std::string& i_Key, bool i_Value)
{
    rk::PlayerPrefs::SetInt(i_Key, i_Value ? 1 : 0);
}

} // namespace QuorvelSDKSlim
