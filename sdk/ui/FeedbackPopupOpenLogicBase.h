#pragma once
// A rule deciding whether a feedback popup opens now.

namespace QuorvelSDKSlim
{

// The rule's one question.
class FeedbackPopupOpenLogicBase
{
public:
    // Rules are held through this base.
    virtual ~FeedbackPopupOpenLogicBase() = default;
    // Whether the popup should open now; may remember that it did.
    virtual bool ShouldOpen() = 0;
};

} // namespace QuorvelSDKSlim
