/*
 * Reads a character skin from JSON and checks it before handing it out. Load parses the file and
 * passes it to FromJson, which fills the fields through the field table and then runs Validate for
 * rules that span several entries. FindBone serves both the checks here and code that builds the
 * model.
 */
#include "engine/anim/SkinDescription.h"

#include "engine/render/MeshKind.h"
#include "engine/scene/AssetDocument.h"
#include "engine/scene/FieldTable.h"

namespace rk
{

namespace
{

// Checks what the field table cannot: bone order, parents, attachments and mesh names.
void Validate(const SkinDescription& skin, FieldReadContext& context)
{
    for (std::size_t i = 0; i < skin.bones.size(); ++i)
    {
        const SkinBone& bone = skin.bones[i];
        auto bonesScope = context.Enter("bones");
        auto boneScope = context.Enter(i);
        // FindBone returns the first match, so a different index means an earlier bone has the
        // name: with Hips, Spine, Hips, bone 2 finds index 0.
        const int first = skin.FindBone(bone.name);
        if (bone.name.empty() || first != static_cast<int>(i))
        {
            auto scope = context.Enter("name");
            context.Fail(bone.name.empty() ? "a bone needs a name"
                                           : "bone \"" + bone.name + "\" declared twice");
        }
        const int parent = skin.FindBone(bone.parent);
        // An empty parent means the skin's root. Otherwise the parent's index must be below this
        // bone's, which rules out unknown names, later bones, the bone itself and therefore
        // cycles.
        if (!bone.parent.empty() && (parent < 0 || parent >= static_cast<int>(i)))
        {
            auto scope = context.Enter("parent");
            context.Fail("parent \"" + bone.parent + "\" is not a bone declared before this one");
        }
    }
    for (std::size_t i = 0; i < skin.visuals.size(); ++i)
    {
        const SkinVisual& visual = skin.visuals[i];
        auto visualsScope = context.Enter("visuals");
        auto visualScope = context.Enter(i);
        // Visuals may name any bone regardless of order, since all bones have been read by now.
        if (skin.FindBone(visual.bone) < 0)
        {
            auto scope = context.Enter("bone");
            context.Fail("no bone named \"" + visual.bone + "\"");
        }
        if (!ParseMeshKind(visual.mesh))
        {
            auto scope = context.Enter("mesh");
            context.Fail("unknown mesh \"" + visual.mesh + "\"");
        }
    }
}

} // namespace

void SkinDescription::DescribeFields(Fields<SkinDescription>& fields)
{
    fields("name", &SkinDescription::name)("controller", &SkinDescription::controller)(
        "scale", &SkinDescription::scale)("bones", &SkinDescription::bones)("visuals",
                                                                            &SkinDescription::visuals);
}

std::shared_ptr<const SkinDescription> SkinDescription::Load(const std::string& assetPath)
{
    // The file name goes along only for reporting faults.
    return FromJson(AssetDocument::Load(assetPath), AssetDocument::FileName(assetPath));
}

std::shared_ptr<const SkinDescription> SkinDescription::FromJson(const nlohmann::json& document,
                                                                 const std::string& file)
{
    auto skin = std::make_shared<SkinDescription>();
    FieldReadContext context(file, nullptr, false);
    FieldTable<SkinDescription>::Read(document, *skin, context, {"format"});
    // Runs after the read because it looks up names across the complete bone list.
    Validate(*skin, context);
    return skin;
}

// Linear search with an exact, case-sensitive match; if names repeat, the earliest bone wins,
// which the duplicate check depends on.
int SkinDescription::FindBone(const std::string& bone) const
{
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == bone)
            return static_cast<int>(i);
    return -1;
}

} // namespace rk
