/*
 * Blinks a label by tweening its colour towards Final; Label picks the text that both the reset
 * and the tween work on.
 */
#include "sdk/ui/TextBlinker.h"

#include "engine/ui/RichText.h"
#include "engine/ui/UiTweens.h"

namespace QuorvelSDKSlim
{

rk::Text* TextBlinker::Label() const
{
    if (rk::Text* plain = Text.Get())
        return plain;
    // Returning this as rk::Text* needs the full RichText type, hence the RichText.h include.
    return RichText.Get();
}

void TextBlinker::Awake()
{
    AnimatorBase::Awake();
    ResetValues();
}

void TextBlinker::ResetValues()
{
    // Stopping comes first, so a running blink cannot overwrite the restored colour.
    AnimatorBase::ResetValues();
    if (rk::Text* label = Label())
        label->SetColor(Initial);
}

void TextBlinker::StartAnimation()
{
    AnimatorBase::StartAnimation();
    // A colour has no meaningful offset, so the blink ignores IsRelative.
    Launch(rk::UiTweens::Color(Label(), Final, Duration), false);
}

void TextBlinker::DescribeFields(rk::Fields<TextBlinker>& f)
{
    AnimatorBase::DescribeFields(f);
    f("Initial", &TextBlinker::Initial)("Final", &TextBlinker::Final)("Text", &TextBlinker::Text)(
        "RichText", &TextBlinker::RichText);
}

} // namespace QuorvelSDKSlim
