#pragma once
// Reading a JSON document of the assets folder and checking its format version.

#include <nlohmann/json.hpp>

#include <string>

namespace rk
{

// Helpers shared by every loader of JSON asset files.
class AssetDocument
{
public:
    // The format version this engine reads and writes.
    static constexpr int kFormat = 1;

    // The name errors give for `assetPath` (the file under the assets folder).
    static std::string FileName(const std::string& assetPath);
    // Reads, parses and format-checks `assetPath`; throws SceneError.
    static nlohmann::json Load(const std::string& assetPath);
    // Parses and format-checks `text`, reporting errors against `fileName`; throws SceneError.
    static nlohmann::json Parse(const std::string& text, const std::string& fileName);
    // Checks that `document` is an object carrying the supported "format"; throws SceneError.
    static void CheckFormat(const nlohmann::json& document, const std::string& fileName);
};

} // namespace rk
