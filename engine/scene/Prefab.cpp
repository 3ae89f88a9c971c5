#include "engine/scene/Prefab.h"

#include "engine/core/World.h"
#include "engine/scene/AssetCache.h"
#include "engine/scene/AssetDocument.h"
#include "engine/scene/FieldReadContext.h"
#include "engine/scene/SceneError.h"

#include <nlohmann/json.hpp>

namespace rk
{

namespace
{

// Follows the parser's events through a prefab's text without building the tree, and answers whether the
// document is certainly one the checks accept: an object of one integer "format" equal to the engine's and
// one "objects" array of exactly one entry, nested no deeper than the limit. Anything else, even what the
// checks might still accept (a key given twice), goes through the parsed document and its exact errors.
class PrefabTextShape final : public nlohmann::json_sax<nlohmann::json>
{
public:
    // Whether `text` is certainly accepted.
    static bool Accepts(const std::string& text)
    {
        PrefabTextShape shape;
        return nlohmann::json::sax_parse(text, &shape) && shape.Complete();
    }

    bool null() override { return Value(Kind::Other); }
    bool boolean(bool) override { return Value(Kind::Other); }
    bool number_integer(number_integer_t value) override
    {
        return Value(value == AssetDocument::kFormat ? Kind::Format : Kind::Other);
    }
    bool number_unsigned(number_unsigned_t value) override
    {
        return Value(value == AssetDocument::kFormat ? Kind::Format : Kind::Other);
    }
    bool number_float(number_float_t, const string_t&) override { return Value(Kind::Other); }
    bool string(string_t&) override { return Value(Kind::Other); }
    bool binary(binary_t&) override { return Value(Kind::Other); }
    bool start_object(std::size_t) override { return Value(Kind::Object) && Open(); }
    bool start_array(std::size_t) override { return Value(Kind::Array) && Open(); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& name) override
    {
        if (m_Depth != 1)
            return true;
        m_Key = name == "format" ? Key::Format : name == "objects" ? Key::Objects : Key::Other;
        if (m_Key == Key::Other)
            return false;
        bool& seen = m_Key == Key::Format ? m_SawFormat : m_SawObjects;
        if (seen)
            return false;
        seen = true;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override
    {
        return false;
    }

private:
    enum class Kind
    {
        Format,
        Object,
        Array,
        Other
    };
    enum class Key
    {
        None,
        Format,
        Objects,
        Other
    };

    // A value starts at the current depth; false ends the walk as not certainly accepted.
    bool Value(Kind kind)
    {
        if (m_Depth == 0)
            return kind == Kind::Object;
        if (m_Depth == 1)
            return m_Key == Key::Format ? kind == Kind::Format : kind == Kind::Array;
        if (m_Depth == 2)
            ++m_Roots;
        return true;
    }
    bool Open() { return ++m_Depth <= AssetDocument::kMaxNesting; }
    bool Close()
    {
        --m_Depth;
        return true;
    }
    bool Complete() const { return m_SawFormat && m_SawObjects && m_Roots == 1; }

    int m_Depth = 0;
    Key m_Key = Key::None;
    bool m_SawFormat = false;
    bool m_SawObjects = false;
    // Entries of the "objects" array (the only array at depth one of an accepted document).
    int m_Roots = 0;
};

} // namespace

Prefab::Prefab(nlohmann::json document, std::string fileName, std::string assetPath)
    : m_Document(std::make_unique<const nlohmann::json>(std::move(document))),
      m_FileName(std::move(fileName)), m_AssetPath(std::move(assetPath))
{
    // Already a tree: nothing is left to parse.
    std::call_once(m_Parse, [] {});
    CheckShape();
}

Prefab::Prefab(std::string checkedText, std::string fileName, std::string assetPath)
    : m_Text(std::move(checkedText)), m_FileName(std::move(fileName)), m_AssetPath(std::move(assetPath))
{
}

void Prefab::CheckShape() const
{
    AssetDocument::CheckFormat(*m_Document, m_FileName);
    for (const auto& item : m_Document->items())
        if (item.key() != "format" && item.key() != "objects")
            throw SceneError(m_FileName, "/" + item.key(), "unknown field \"" + item.key() + "\"");
    const auto objects = m_Document->find("objects");
    if (objects == m_Document->end())
        throw SceneError(m_FileName, "/objects", "missing objects");
    // Instantiate hands back one object, so a template has exactly one root.
    if (!objects->is_array() || objects->size() != 1)
        throw SceneError(m_FileName, "/objects",
                         "expected an array of exactly one root object, got " +
                             FieldReadContext::Describe(*objects));
}

Prefab::~Prefab() = default;

const nlohmann::json& Prefab::root() const
{
    std::call_once(m_Parse,
                   [this]
                   {
                       m_Document = std::make_unique<const nlohmann::json>(nlohmann::json::parse(m_Text));
                       std::string().swap(m_Text);
                   });
    return (*m_Document)["objects"][0];
}

std::shared_ptr<const Prefab> Prefab::FromText(std::string text, const std::string& fileName,
                                               const std::string& assetPath)
{
    AssetDocument::CheckSize(text.size(), fileName);
    if (PrefabTextShape::Accepts(text))
        return std::shared_ptr<const Prefab>(new Prefab(std::move(text), fileName, assetPath));
    return std::make_shared<const Prefab>(AssetDocument::Parse(text, fileName), fileName, assetPath);
}

std::shared_ptr<const Prefab> Prefab::Load(const std::string& assetPath)
{
    return AssetCache::Of(World::Current()).Load<Prefab>(assetPath);
}

} // namespace rk
