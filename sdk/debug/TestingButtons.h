#pragma once
// Developer tests reached from buttons: forced level results, a repeating non-fatal error, a scene reload
// and an immediate exit.

#include "engine/core/Component.h"
#include "engine/scene/Fields.h"

namespace QuorvelSDKSlim::Debugging
{

// The developer's testing buttons; each public operation is one button's action.
class TestingButtons : public rk::Component
{
public:
    // The text of the test error.
    static constexpr const char* k_TestExceptionMessage = "test exception please ignore";
    // Frames between two test errors after the first.
    static constexpr int k_UpdatesBetweenExceptions = 60;
    // The exit code of the crash test.
    static constexpr int k_FatalCrashExitCode = 134;

    // Fails the level through the managers holder's shortcut.
    void SimulateLevelFailed();
    // Completes the level through the managers holder's shortcut.
    void SimulateLevelCompleted();
    // Starts the repeating test error; the first one comes on the next update.
    void SimulateNonFatal();
    // Stops the repeating test error.
    void StopSimulateNonFatal();
    // Loads the active scene again by its name (activated at the start of the next frame).
    void ReloadScene();
    // Ends the process at once, saving and closing nothing.
    [[noreturn]] void SimulateFatalCrash();

    // Counts down to the next test error while the test runs.
    void Update() override;

    // The component's serialised fields.
    static void DescribeFields(rk::Fields<TestingButtons>& f);

private:
    // Reports the test error as one error line.
    static void RaiseTestException();

    // Updates left before the next test error.
    int m_UpdatesBeforeException = 0;
    // Whether the repeating test error runs.
    bool m_IsSimulateNonFatalEnabled = false;
};

} // namespace QuorvelSDKSlim::Debugging
