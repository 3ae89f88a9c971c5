#include "engine/scene/AssetDocument.h"

#include "engine/scene/AssetPaths.h"
#include "engine/scene/FieldReadContext.h"
#include "engine/scene/SceneError.h"

namespace rk
{

std::string AssetDocument::FileName(const std::string& assetPath)
{
    if (!AssetPaths::IsValid(assetPath))
        return assetPath;
    return AssetPaths::Resolve(assetPath).generic_string();
}

nlohmann::json AssetDocument::Load(const std::string& assetPath)
{
    const std::string fileName = FileName(assetPath);
    if (!AssetPaths::IsValid(assetPath))
        throw SceneError(fileName, "", "not a path inside the assets folder");
    std::string text;
    if (!AssetPaths::ReadFile(assetPath, text))
        throw SceneError(fileName, "", "cannot open the file");
    return Parse(text, fileName);
}

nlohmann::json AssetDocument::Parse(const std::string& text, const std::string& fileName)
{
    nlohmann::json document;
    try
    {
        document = nlohmann::json::parse(text);
    }
    catch (const nlohmann::json::exception& error)
    {
        throw SceneError(fileName, "", std::string("invalid JSON: ") + error.what());
    }
    CheckFormat(document, fileName);
    return document;
}

void AssetDocument::CheckFormat(const nlohmann::json& document, const std::string& fileName)
{
    if (!document.is_object())
        throw SceneError(fileName, "", "expected a JSON object, got " + FieldReadContext::Describe(document));
    const auto format = document.find("format");
    if (format == document.end())
        throw SceneError(fileName, "/format", "missing format version");
    if (!format->is_number_integer() || format->get<std::int64_t>() != kFormat)
        throw SceneError(fileName, "/format",
                         "unsupported format " + FieldReadContext::Describe(*format) +
                             " (this engine reads " + std::to_string(kFormat) + ")");
}

} // namespace rk
