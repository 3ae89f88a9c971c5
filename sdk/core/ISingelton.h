#pragma once
// The switch every scene singleton exposes for its own diagnostic lines.

namespace QuorvelSDKSlim
{

// Implemented by every scene singleton.
class ISingelton
{
public:
    // Singletons are reached through this interface.
    virtual ~ISingelton() = default;
    // Whether the singleton writes its diagnostic lines.
    virtual bool IsSingletonLogsEnabled() const = 0;
    // Turns the singleton's diagnostic lines on or off.
    virtual void SetIsSingletonLogsEnabled(bool i_Value) = 0;
};

} // namespace QuorvelSDKSlim
