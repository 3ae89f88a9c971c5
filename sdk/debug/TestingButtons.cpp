#include "sdk/debug/TestingButtons.h"

#include "engine/core/Application.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "sdk/core/Managers.h"

namespace QuorvelSDKSlim::Debugging
{

void TestingButtons::DescribeFields(rk::Fields<TestingButtons>& f)
{
    f("m_UpdatesBeforeException", &TestingButtons::m_UpdatesBeforeException)(
        "m_IsSimulateNonFatalEnabled", &TestingButtons::m_IsSimulateNonFatalEnabled);
}

void TestingButtons::SimulateLevelFailed()
{
    Managers::Instance()->SimulateLevelFailed();
}

void TestingButtons::SimulateLevelCompleted()
{
    Managers::Instance()->SimulateLevelCompleted();
}

void TestingButtons::SimulateNonFatal()
{
    m_UpdatesBeforeException = 0;
    m_IsSimulateNonFatalEnabled = true;
}

void TestingButtons::StopSimulateNonFatal()
{
    m_IsSimulateNonFatalEnabled = false;
}

void TestingButtons::ReloadScene()
{
    // Deferred to the next frame's start: a synchronous load would destroy this button mid-click.
    rk::SceneManager::LoadSceneAsync(rk::SceneManager::GetActiveScene().name());
}

void TestingButtons::SimulateFatalCrash()
{
    rk::Application::ExitImmediately(k_FatalCrashExitCode);
}

void TestingButtons::Update()
{
    if (!m_IsSimulateNonFatalEnabled)
        return;
    if (m_UpdatesBeforeException > 0)
    {
        --m_UpdatesBeforeException;
        return;
    }
    m_UpdatesBeforeException = k_UpdatesBetweenExceptions;
    RaiseTestException();
}

void TestingButtons::RaiseTestException()
{
    // Thrown out of Update, the error would end the frame loop and the game, so it is reported here.
    RK_LOG_ERROR("non-fatal exception: {}", k_TestExceptionMessage);
}

} // namespace QuorvelSDKSlim::Debugging
