#pragma once
// A prefab: a template document of one object tree, instantiated into fresh copies.

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <mutex>
#include <string>

namespace rk
{

// A loaded, format-checked prefab document ({"format":1,"objects":[ one root ]}). One made from text is
// checked when made and parsed into a tree at its first use: a game names many templates (every level)
// and builds few of them in a run.
class Prefab
{
public:
    // A prefab from a parsed document; `fileName` is what errors name. Throws SceneError.
    Prefab(nlohmann::json document, std::string fileName, std::string assetPath = {});
    // Out of line: the document is a JSON value this header only declares.
    ~Prefab();
    Prefab(const Prefab&) = delete;
    Prefab& operator=(const Prefab&) = delete;

    // A prefab from document text, refused with the same errors as a parsed document; throws SceneError.
    static std::shared_ptr<const Prefab> FromText(std::string text, const std::string& fileName = "<inline>",
                                                  const std::string& assetPath = {});
    // The prefab at `assetPath` under the assets folder, through the current world's asset cache.
    static std::shared_ptr<const Prefab> Load(const std::string& assetPath);

    // The one root object entry (the text is parsed at the first call).
    const nlohmann::json& root() const;
    // The name errors give for this document.
    const std::string& fileName() const { return m_FileName; }
    // Path under the assets folder ("" for inline documents).
    const std::string& assetPath() const { return m_AssetPath; }

private:
    // A prefab of checked text, parsed at the first root().
    Prefab(std::string checkedText, std::string fileName, std::string assetPath);
    // Throws SceneError unless the document holds exactly "format" and one root in "objects".
    void CheckShape() const;

    // The text not parsed yet (empty once parsed).
    mutable std::string m_Text;
    // Guards the one parse of m_Text: a shared template may be first built from any thread.
    mutable std::once_flag m_Parse;
    // The parsed document, held apart so that users of prefabs need not see the JSON library.
    mutable std::unique_ptr<const nlohmann::json> m_Document;
    // Name used in error messages.
    std::string m_FileName;
    // Where the document came from under the assets folder.
    std::string m_AssetPath;
};

} // namespace rk
