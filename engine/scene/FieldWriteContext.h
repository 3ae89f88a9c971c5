#pragma once
// State shared by every field codec while an object tree is written out.

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <utility>

namespace rk
{

class Object;

// Turns references into tokens; the writer of a tree decides how objects are named.
class FieldWriteContext
{
public:
    // Maps a live target to its token; null targets never reach it.
    using TokenFor = std::function<nlohmann::json(const Object&)>;

    // A context that writes every reference with `tokenFor` (references become null without one).
    explicit FieldWriteContext(TokenFor tokenFor = {}) : m_TokenFor(std::move(tokenFor)) {}

    // Writes the token for `target` into `out`, null for an empty reference.
    void WriteReference(const Object* target, nlohmann::json& out) const;

private:
    // Turns a referenced object into its token; empty to write null.
    TokenFor m_TokenFor;
};

} // namespace rk
