#pragma once
// A character skin as data: the skeleton's bones and the primitive shapes on them.

#include "engine/anim/SkinBone.h"
#include "engine/anim/SkinVisual.h"
#include "engine/scene/Fields.h"

#include <memory>
#include <string>
#include <vector>

namespace rk
{

// Everything CharacterBuilder needs to build one look of a character.
struct SkinDescription
{
    // The skin's name; the built root object carries it.
    std::string name;
    // Animator controller asset path; empty builds no animator.
    std::string controller;
    // Uniform scale of the built root.
    float scale = 1.f;
    // Bones, parents before children.
    std::vector<SkinBone> bones;
    // Shapes on the bones.
    std::vector<SkinVisual> visuals;

    // name, controller, scale, bones, visuals.
    static void DescribeFields(Fields<SkinDescription>& fields);

    // Reads the skin file at `assetPath`; throws SceneError naming the file and JSON path of a fault.
    static std::shared_ptr<const SkinDescription> Load(const std::string& assetPath);
    // Reads a skin from a parsed document, reporting faults against `file`.
    static std::shared_ptr<const SkinDescription> FromJson(const nlohmann::json& document,
                                                           const std::string& file);

    // Index of the bone named `bone`, or -1.
    int FindBone(const std::string& bone) const;
};

} // namespace rk
