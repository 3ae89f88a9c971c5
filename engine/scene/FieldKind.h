#pragma once
// What a serialised field holds, so tools and the loader can treat references specially.

namespace rk
{

// The kind of value a field stores.
enum class FieldKind
{
    // A plain value (number, text, vector, nested group, ...).
    Value,
    // A weak reference to an object or component of the same document.
    ObjectReference,
    // A reference to an asset file under the assets folder.
    AssetReference
};

} // namespace rk
