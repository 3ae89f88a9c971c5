#pragma once
// The states and parameters an animator works with, shared by every model that uses them.

#include "engine/anim/AnimatorState.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rk
{

class JsonCursor;

// Immutable set of named states with their clips, plus float parameters with default values.
class AnimatorController
{
public:
    // Finds a clip by its asset path; throws SceneError when it cannot be read.
    using ClipSource = std::function<std::shared_ptr<const AnimationClip>(const std::string& assetPath)>;

    // A controller from ready states; `defaultState` is played first (empty: none).
    AnimatorController(std::string name, std::vector<AnimatorState> states, std::string defaultState,
                       std::vector<std::pair<std::string, float>> parameters);

    // Reads the controller file at `assetPath`, loading its clips through `clips`; throws SceneError.
    static std::shared_ptr<const AnimatorController> Load(const std::string& assetPath,
                                                          const ClipSource& clips);
    // Reads a controller from a parsed document (its format already checked).
    static std::shared_ptr<const AnimatorController> FromJson(const JsonCursor& document,
                                                              const ClipSource& clips);

    // The controller's name.
    const std::string& name() const { return m_Name; }
    // All states.
    const std::vector<AnimatorState>& states() const { return m_States; }
    // Index of the state named `name`, or -1.
    int FindState(std::string_view name) const;
    // The state played when the animator starts (empty: none).
    const std::string& defaultState() const { return m_DefaultState; }
    // Parameters and their starting values.
    const std::vector<std::pair<std::string, float>>& parameters() const { return m_Parameters; }

private:
    // The controller's name.
    std::string m_Name;
    // All states.
    std::vector<AnimatorState> m_States;
    // Name of the state played first; empty for none.
    std::string m_DefaultState;
    // Parameters and their starting values.
    std::vector<std::pair<std::string, float>> m_Parameters;
};

} // namespace rk
