#pragma once
// The frame-rate counter: "FPS :" and the frames per second, or "Pause" while the game time is scaled.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

#include <glm/vec4.hpp>

#include <string>

namespace QuorvelSDKSlim::Debugging
{

// Samples the frame rate twice a second and draws the label in a fixed screen rectangle.
class Fps : public rk::Component
{
public:
    // The label's colour.
    glm::vec4 textColor{1.f, 1.f, 1.f, 1.f};
    // What the counter shows.
    std::string label;
    // The last frames-per-second value.
    float count = 0.f;
    // The text element the label is drawn with, carrying its style.
    rk::Ref<rk::Text> style;

    // Colours the text and starts the sampling routine.
    void Start() override;
    // The drawing pass: the label in its screen rectangle.
    void LateUpdate() override;

    // The component's serialised fields.
    static void DescribeFields(rk::Fields<Fps>& f);

private:
    // Samples forever: "Pause" while scaled, else the frame rate 0.1 s after each half-second wait.
    rk::Routine SampleRoutine();
};

} // namespace QuorvelSDKSlim::Debugging
