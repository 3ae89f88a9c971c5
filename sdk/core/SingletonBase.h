#pragma once
// Root of the scene-singleton hierarchy.

#include "engine/core/Component.h"

namespace QuorvelSDKSlim
{

// A scene component that only anchors the singleton hierarchy.
template <class T>
class SingletonBase : public rk::Component
{
public:
    // Empty wake-up hook; the singleton layer above overrides it.
    void Awake() override {}
};

} // namespace QuorvelSDKSlim
