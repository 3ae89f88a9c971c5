#pragma once
// A prefab: a template document of one object tree, instantiated into fresh copies.

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace rk
{

// A loaded, format-checked prefab document ({"format":1,"objects":[ one root ]}).
class Prefab
{
public:
    // A prefab from a parsed document; `fileName` is what errors name. Throws SceneError.
    Prefab(nlohmann::json document, std::string fileName, std::string assetPath = {});
    // Out of line: the document is a JSON value this header only declares.
    ~Prefab();
    Prefab(const Prefab&) = delete;
    Prefab& operator=(const Prefab&) = delete;

    // A prefab from document text (tests, tools); throws SceneError.
    static std::shared_ptr<const Prefab> FromText(const std::string& text,
                                                  const std::string& fileName = "<inline>");
    // The prefab at `assetPath` under the assets folder, through the current world's asset cache.
    static std::shared_ptr<const Prefab> Load(const std::string& assetPath);

    // The one root object entry.
    const nlohmann::json& root() const;
    // The name errors give for this document.
    const std::string& fileName() const { return m_FileName; }
    // Path under the assets folder ("" for inline documents).
    const std::string& assetPath() const { return m_AssetPath; }

private:
    // The parsed document, held apart so that users of prefabs need not see the JSON library.
    std::unique_ptr<const nlohmann::json> m_Document;
    // Name used in error messages.
    std::string m_FileName;
    // Where the document came from under the assets folder.
    std::string m_AssetPath;
};

} // namespace rk
