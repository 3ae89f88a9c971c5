#pragma once
// Switches the rendering camera between the player shot (carrier looking at his receiver) and the ball
// shot (the ball in flight), and puts everything back on every game reset.

#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"
#include "sdk/core/Singleton.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class CameraVariablesEditor;
namespace rk
{
class Camera;
class VirtualCamera;
struct CameraFraming;
} // namespace rk

// The scene's camera manager.
class CameraManager : public QuorvelSDKSlim::Singleton<CameraManager>
{
public:
    // The serialised fields, in file order.
    static void DescribeFields(rk::Fields<CameraManager>& f);

    // The main camera's world position when enabled.
    glm::vec3 StartPos{0.f};
    // The main camera's world rotation when enabled.
    glm::quat StartRot{1.f, 0.f, 0.f, 0.f};
    // The rendering camera driven by the rig.
    rk::Ref<rk::Camera> MainCamera;
    // Follows the ball; its follow target is set in the scene.
    rk::Ref<rk::VirtualCamera> m_BallCamera;
    // Follows the carrier and looks at his receiver; targets set at run time.
    rk::Ref<rk::VirtualCamera> m_PlayerCamera;
    // The ball camera's framing stage; its vertical screen position places the ball on screen.
    rk::CameraFraming* m_BallCameraTransposer = nullptr;

    // The camera group of the configuration.
    static const CameraVariablesEditor& m_Parameters();

    // Records the start pose and follows the pass, failure and reset events.
    void OnEnable() override;
    // Stops following the events.
    void OnDisable() override;

    // The player shot: follow the carrier, look at his receiver (or the finish on the last pass).
    void EnablePlayerCamera();
    // The ball shot, taking over from the current view; the last throw raises the ball on screen.
    void EnableBallCamera();
    // A final failure: the view stops following the falling ball.
    void DisableCamera();
    // Back to the start pose with the player shot on and no targets.
    void GameManager_OnGameReset();

private:
    // The main camera's current world pose, used to hand a shot over without a jump.
    glm::vec3 MainCameraPosition() const;
    // The main camera's current world rotation.
    glm::quat MainCameraRotation() const;
    // Forces `i_Camera` to the main camera's current pose.
    void ForceToMainCamera(rk::VirtualCamera& i_Camera) const;
};
