#pragma once
// State shared by every field codec while one document is read: where we are, what to resolve later.

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rk
{

class AssetCache;
class Object;
struct PendingReference;

// Cursor and sink of one document read: codecs report errors and defer references through it.
class FieldReadContext
{
public:
    // A reader of `file` (the name errors carry); `assets` resolves asset references (may be null).
    explicit FieldReadContext(std::string file, AssetCache* assets = nullptr, bool allowReferences = true);
    // Out of line: the pending references' tokens are JSON values this header only declares.
    ~FieldReadContext();
    FieldReadContext(const FieldReadContext&) = delete;
    FieldReadContext& operator=(const FieldReadContext&) = delete;

    // Leaves one level of the JSON path when it goes out of scope.
    class Scope
    {
    public:
        // Pops the path segment pushed by Enter.
        ~Scope() { m_Context->m_Path.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        friend class FieldReadContext;
        // Only Enter opens a scope, after pushing the segment.
        explicit Scope(FieldReadContext* context) : m_Context(context) {}
        // The context whose path we pop.
        FieldReadContext* m_Context;
    };

    // Descends into member `key` of the current value.
    [[nodiscard]] Scope Enter(std::string_view key);
    // Descends into element `index` of the current array.
    [[nodiscard]] Scope Enter(std::size_t index);

    // The file being read.
    const std::string& file() const { return m_File; }
    // JSON pointer of the current value.
    std::string Path() const;
    // Throws the load error for the current value.
    [[noreturn]] void Fail(std::string_view message) const;
    // Throws "expected <what>, got <value>" for the current value.
    [[noreturn]] void Expected(std::string_view what, const nlohmann::json& got) const;

    // Records a reference to resolve once every object exists.
    void DeferReference(const nlohmann::json& token, std::function<bool(Object*)> assign,
                        std::string expectedType);
    // References recorded so far, in reading order.
    std::vector<PendingReference>& pendingReferences() { return m_Pending; }
    // The asset cache asset references load through, or null.
    AssetCache* assets() const { return m_Assets; }

    // A short printable form of a JSON value for messages.
    static std::string Describe(const nlohmann::json& value);

private:
    // The file being read, for error messages.
    std::string m_File;
    // Where asset references load from; null when they cannot be read.
    AssetCache* m_Assets;
    // Whether object references are allowed here (not in plain asset documents).
    bool m_AllowReferences;
    // JSON path segments from the document root to the current value.
    std::vector<std::string> m_Path;
    // References waiting for every object of the document to exist.
    std::vector<PendingReference> m_Pending;
};

} // namespace rk
