#include "sdk/util/ExtensionMethods.h"

namespace QuorvelSDKSlim
{

rk::Transform* ExtensionMethods::FindDeepChild(rk::Transform* aParent, const std::string& aName)
{
    if (!aParent)
        return nullptr;
    // A direct child wins over any deeper object of the same name.
    if (rk::Transform* direct = aParent->Find(aName))
        return direct;
    for (int i = 0; i < aParent->childCount(); ++i)
        if (rk::Transform* found = FindDeepChild(aParent->GetChild(i), aName))
            return found;
    return nullptr;
}

} // namespace QuorvelSDKSlim
