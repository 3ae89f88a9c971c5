#pragma once
// How one pool type makes its objects: one template or a list of alternatives, and how many up front.

#include "engine/scene/AssetRef.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Prefab.h"

#include <vector>

namespace QuorvelSDKSlim
{

// The definition of one pool type.
class PoolConfig
{
public:
    // Draw from TemplateList (picking available objects at random) instead of Template.
    bool UseList = false;
    // The single template.
    rk::AssetRef<rk::Prefab> Template;
    // Alternative templates; empty entries are skipped when pre-creating.
    std::vector<rk::AssetRef<rk::Prefab>> TemplateList;
    // Number of pre-creation passes.
    int InitialQuantity = 0;

    // The definition's serialised fields.
    static void DescribeFields(rk::Fields<PoolConfig>& f)
    {
        f("UseList", &PoolConfig::UseList)("Template", &PoolConfig::Template)(
            "TemplateList", &PoolConfig::TemplateList)("InitialQuantity", &PoolConfig::InitialQuantity);
    }
};

} // namespace QuorvelSDKSlim
