#pragma once
// Reading a JSON document of the assets folder and checking its format version.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace rk
{

// Helpers shared by every loader of JSON asset files.
class AssetDocument
{
public:
    // The format version this engine reads and writes.
    static constexpr int kFormat = 1;
    // Largest document accepted, in bytes: many times our largest scene, far from what exhausts memory.
    static constexpr std::uintmax_t kMaxBytes = 4u * 1024u * 1024u;
    // Deepest nesting of arrays and objects accepted: room for the loader's deepest object tree and
    // its fields, refused before a tree is built.
    static constexpr int kMaxNesting = 256;

    // The name errors give for `assetPath` (the file under the assets folder).
    static std::string FileName(const std::string& assetPath);
    // Reads, parses and format-checks `assetPath`; throws SceneError.
    static nlohmann::json Load(const std::string& assetPath);
    // Reads, parses and format-checks any file, reporting errors against `fileName`; throws SceneError.
    static nlohmann::json LoadFile(const std::filesystem::path& file, const std::string& fileName);
    // Reads the text of `assetPath` unparsed (size-checked); throws SceneError.
    static std::string ReadText(const std::string& assetPath);
    // Reads the text of any file unparsed (size-checked), reporting errors against `fileName`; throws
    // SceneError.
    static std::string ReadFile(const std::filesystem::path& file, const std::string& fileName);
    // Parses and format-checks `text`, reporting errors against `fileName`; throws SceneError.
    static nlohmann::json Parse(const std::string& text, const std::string& fileName);
    // Checks that `document` is an object carrying the supported "format"; throws SceneError.
    static void CheckFormat(const nlohmann::json& document, const std::string& fileName);
    // Refuses a document of `bytes` bytes when it is over kMaxBytes; throws SceneError.
    static void CheckSize(std::uintmax_t bytes, const std::string& fileName);
};

} // namespace rk
