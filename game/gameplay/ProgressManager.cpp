#include "game/gameplay/ProgressManager.h"

#include "engine/core/Transform.h"
#include "engine/scene/FieldTable.h"
#include "game/core/GameManager.h"
#include "game/gameplay/BallManager.h"
#include "game/gameplay/LevelManager.h"

using QuorvelSDKSlim::GameManager;
using QuorvelSDKSlim::GameManagerV1::eGameState;
using QuorvelSDKSlim::GameManagerV1::GameManagerBase;

namespace
{
// Within this distance of the finish the bar reads full and stops moving.
constexpr float kFullDistance = 5.f;
} // namespace

void ProgressManager::OnEnable()
{
    GameManagerBase::OnGameReset.Subscribe(this, &ProgressManager::GameManager_OnGameReset);
    GameManagerBase::OnLevelStarted.Subscribe(this, &ProgressManager::GameManager_OnLevelStarted);
    GameManagerBase::OnLevelCompleted.Subscribe(this, &ProgressManager::GameManager_OnLevelCompleted);
}

void ProgressManager::OnDisable()
{
    GameManagerBase::OnGameReset.Unsubscribe(this, &ProgressManager::GameManager_OnGameReset);
    GameManagerBase::OnLevelStarted.Unsubscribe(this, &ProgressManager::GameManager_OnLevelStarted);
    GameManagerBase::OnLevelCompleted.Unsubscribe(this, &ProgressManager::GameManager_OnLevelCompleted);
}

void ProgressManager::GameManager_OnLevelStarted()
{
    const rk::Ref<rk::Transform>& finish = LevelManager::Instance()->FinishPoint;
    m_FinishPoint = finish ? finish->position() : glm::vec3(0.f);
    m_Distance = BallDistance();
    if (m_Slider)
        m_Slider->maxValue = m_Distance;
    m_IsCompleted = false;
}

void ProgressManager::GameManager_OnGameReset()
{
    m_IsCompleted = true;
    SetSliderValue(0.f);
}

void ProgressManager::Update()
{
    if (m_IsCompleted || GameManager::Instance()->GameState != eGameState::Playing)
        return;
    const float remaining = BallDistance();
    if (remaining > kFullDistance)
    {
        // The distance covered, not the best so far: a ball moving away lowers the bar.
        SetSliderValue(m_Distance - remaining);
        return;
    }
    ShowFull();
}

void ProgressManager::GameManager_OnLevelCompleted()
{
    // The outer targets stand farther than the full-bar distance from the finish point, so a win
    // through one of them would otherwise leave the bar short of its end.
    ShowFull();
}

void ProgressManager::ShowFull()
{
    m_IsCompleted = true;
    SetSliderValue(m_Distance);
}

float ProgressManager::BallDistance() const
{
    return glm::distance(BallManager::Instance()->transform()->position(), m_FinishPoint);
}

void ProgressManager::SetSliderValue(float i_Value)
{
    if (m_Slider)
        m_Slider->SetValue(i_Value);
}

void ProgressManager::DescribeFields(rk::Fields<ProgressManager>& f)
{
    f("m_Slider", &ProgressManager::m_Slider);
}
