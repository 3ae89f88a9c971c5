/*
 * Keeps two virtual cameras in step with the pass: a throw switches to the ball shot, while a
 * catch, a change of receiver or a direct request switches to the player shot. Each switch first
 * places the incoming camera at the main camera's current pose and then flips the enabled flags.
 * The pose recorded in OnEnable is the one a game reset returns to, so OnEnable has to run before
 * the main camera leaves its starting place.
 */
#include "game/gameplay/CameraManager.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldTable.h"
#include "game/config/GameConfig.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/PlayerController.h"
#include "sdk/core/GameManagerBase.h"

using QuorvelSDKSlim::GameManagerV1::GameManagerBase;

namespace
{
// Where the ball sits on screen in an ordinary pass.
constexpr float kCentredScreenY = 0.5f;
} // namespace

const CameraVariablesEditor& CameraManager::m_Parameters()
{
    return GameConfig::Instance()->Camera;
}

void CameraManager::OnEnable()
{
    // Points into the ball camera itself, so it is valid only as long as that camera exists; with
    // no camera assigned it stays null and the framing steps are skipped.
    if (m_BallCamera)
        m_BallCameraTransposer = &m_BallCamera->framing;
    StartPos = MainCameraPosition();
    StartRot = MainCameraRotation();
    GameManagerBase::OnLevelFailedNoContinue.Subscribe(this, &CameraManager::DisableCamera);
    GameManagerBase::OnGameReset.Subscribe(this, &CameraManager::GameManager_OnGameReset);
    LevelManager::OnNextPlayerChange.Subscribe(this, &CameraManager::EnablePlayerCamera);
    LevelManager::OnBallCatch.Subscribe(this, &CameraManager::EnablePlayerCamera);
    LevelManager::OnBallRelease.Subscribe(this, &CameraManager::EnableBallCamera);
    // The level manager asks for the player shot when it builds the first level of a launch.
    LevelManager::OnPlayerCameraRequest.Subscribe(this, &CameraManager::EnablePlayerCamera);
}

void CameraManager::OnDisable()
{
    GameManagerBase::OnLevelFailedNoContinue.Unsubscribe(this, &CameraManager::DisableCamera);
    GameManagerBase::OnGameReset.Unsubscribe(this, &CameraManager::GameManager_OnGameReset);
    LevelManager::OnNextPlayerChange.Unsubscribe(this, &CameraManager::EnablePlayerCamera);
    LevelManager::OnBallCatch.Unsubscribe(this, &CameraManager::EnablePlayerCamera);
    LevelManager::OnBallRelease.Unsubscribe(this, &CameraManager::EnableBallCamera);
    LevelManager::OnPlayerCameraRequest.Unsubscribe(this, &CameraManager::EnablePlayerCamera);
}

void CameraManager::EnablePlayerCamera()
{
    if (!m_PlayerCamera)
        return;
    LevelManager* levelManager = LevelManager::Instance();
    PlayerController* carrier = levelManager->ActivePlayer();
    PlayerController* receiver = levelManager->NextPlayer();
    m_PlayerCamera->follow = carrier ? carrier->transform() : nullptr;
    // With no receiver, or when carrier and receiver are the same player, there is nobody left to
    // pass to and the shot aims at the finish.
    if (receiver && receiver != carrier)
        m_PlayerCamera->lookAt = receiver->transform();
    else
        m_PlayerCamera->lookAt = levelManager->FinishPoint;
    // The pose is forced before the camera is enabled; enabled first, it could show the pose it
    // last held.
    ForceToMainCamera(*m_PlayerCamera);
    m_PlayerCamera->SetEnabled(true);
    if (m_BallCamera)
        m_BallCamera->SetEnabled(false);
}

void CameraManager::EnableBallCamera()
{
    if (!m_BallCamera)
        return;
    ForceToMainCamera(*m_BallCamera);
    LevelManager* levelManager = LevelManager::Instance();
    // Equal active and next players mark the last throw. The changed screenY is not restored here
    // but in GameManager_OnGameReset.
    if (m_BallCameraTransposer && levelManager->ActivePlayer() &&
        levelManager->ActivePlayer() == levelManager->NextPlayer())
        m_BallCameraTransposer->screenY = m_Parameters().LastThrowHeightOffset;
    if (m_PlayerCamera)
        m_PlayerCamera->SetEnabled(false);
    m_BallCamera->SetEnabled(true);
}

void CameraManager::DisableCamera()
{
    if (m_BallCamera)
        m_BallCamera->SetEnabled(false);
}

void CameraManager::GameManager_OnGameReset()
{
    if (m_BallCamera)
        m_BallCamera->SetEnabled(false);
    if (m_PlayerCamera)
        m_PlayerCamera->SetEnabled(false);
    if (MainCamera)
    {
        // The main camera goes back first because ForceToMainCamera below reads its pose; in the
        // other order the player camera would take the pose from the end of the level.
        MainCamera->transform()->SetPosition(StartPos);
        MainCamera->transform()->SetRotation(StartRot);
    }
    if (m_BallCameraTransposer)
        m_BallCameraTransposer->screenY = kCentredScreenY;
    if (m_BallCamera)
        m_BallCamera->ForceCameraPosition(StartPos, StartRot);
    if (!m_PlayerCamera)
        return;
    m_PlayerCamera->lookAt = nullptr;
    m_PlayerCamera->follow = nullptr;
    m_PlayerCamera->ForceCameraPosition(StartPos, StartRot);
    ForceToMainCamera(*m_PlayerCamera);
    m_PlayerCamera->SetEnabled(true);
}

glm::vec3 CameraManager::MainCameraPosition() const
{
    // Without a main camera the recorded start value stands in, so in OnEnable StartPos simply
    // keeps what it held.
    return MainCamera ? MainCamera->transform()->position() : StartPos;
}

glm::quat CameraManager::MainCameraRotation() const
{
    return MainCamera ? MainCamera->transform()->rotation() : StartRot;
}

void CameraManager::ForceToMainCamera(rk::VirtualCamera& i_Camera) const
{
    i_Camera.ForceCameraPosition(MainCameraPosition(), MainCameraRotation());
}

void CameraManager::DescribeFields(rk::Fields<CameraManager>& f)
{
    Singleton<CameraManager>::DescribeFields(f);
    f("MainCamera", &CameraManager::MainCamera)("m_BallCamera", &CameraManager::m_BallCamera)(
        "m_PlayerCamera", &CameraManager::m_PlayerCamera);
}
