#pragma once
// Blinks a label by tweening its colour between two colours.

#include "engine/core/Ref.h"
#include "sdk/ui/AnimatorBase.h"

#include <glm/vec4.hpp>

namespace rk
{
class RichText;
class Text;
} // namespace rk

namespace QuorvelSDKSlim
{

// A colour tween of the plain text (or, without one, the rich text) from Initial to Final.
class TextBlinker : public AnimatorBase
{
public:
    // The colour the label is reset to and each blink starts from.
    glm::vec4 Initial{1.f, 1.f, 1.f, 1.f};
    // The colour each blink ends at.
    glm::vec4 Final{1.f, 1.f, 1.f, 0.f};
    // The plain label; takes precedence over RichText.
    rk::Ref<rk::Text> Text;
    // The rich label, used when there is no plain one.
    rk::Ref<rk::RichText> RichText;

    // Puts the label at the initial colour.
    void Awake() override;
    // Stops, then puts the label at the initial colour.
    void ResetValues() override;
    // Completes a running blink and blinks again.
    void StartAnimation() override;

    // The blinker's serialised fields.
    static void DescribeFields(rk::Fields<TextBlinker>& f);

private:
    // The label being blinked: the plain text if set, else the rich text (either may be null).
    rk::Text* Label() const;
};

} // namespace QuorvelSDKSlim
