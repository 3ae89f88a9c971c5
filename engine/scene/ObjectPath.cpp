/*
 * Turns path text into objects and components of a tree, and turns them back into text. Lookup
 * splits a path at its slashes, parses each part into a name and an index, and goes down one level
 * of children per part. Formatting climbs from the object to the root and counts the same-named
 * siblings before each one. Both directions depend on sibling order, so reordering siblings
 * changes what an indexed path means.
 */
#include "engine/scene/ObjectPath.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeRegistry.h"

#include <charconv>
#include <typeindex>

namespace rk
{

namespace
{

// One segment split into its name and its index among same-named siblings.
struct Segment
{
    // Points into the parsed text, so a segment must not outlive it.
    std::string_view name;
    std::size_t index = 0;
};

// Text without a well-formed index counts as a plain name with index 0: "Cell[2]" gives "Cell" and
// 2, while "Cell[x]" and "Cell[]" stay whole.
Segment ParseSegment(std::string_view text)
{
    if (text.size() < 3 || text.back() != ']')
        return {text, 0};
    const std::size_t open = text.rfind('[');
    if (open == std::string_view::npos || open == 0)
        return {text, 0};
    std::size_t index = 0;
    const char* first = text.data() + open + 1;
    const char* last = text.data() + text.size() - 1;
    const auto [end, error] = std::from_chars(first, last, index);
    if (error != std::errc() || end != last || first == last)
        return {text, 0};
    return {text.substr(0, open), index};
}

// ParseSegment reads a bare name as index 0, so the first of several namesakes needs no suffix.
std::string FormatSegment(const std::string& name, std::size_t index)
{
    return index == 0 ? name : name + "[" + std::to_string(index) + "]";
}

} // namespace

GameObject* ObjectPath::FindObject(std::string_view path, const DocumentRoots& roots)
{
    std::size_t start = 0;
    std::size_t slash = path.find('/');
    const Segment first = ParseSegment(path.substr(0, slash));
    std::size_t seen = 0;
    GameObject* current = nullptr;
    for (auto it = roots.begin(); !current && it != roots.end(); ++it)
        if (it->first == first.name && seen++ == first.index)
            current = it->second;
    // A step that finds nothing leaves `current` null, which ends the walk and becomes the result.
    while (current && slash != std::string_view::npos)
    {
        start = slash + 1;
        slash = path.find('/', start);
        const Segment segment =
            ParseSegment(path.substr(start, slash == std::string_view::npos ? slash : slash - start));
        GameObject* next = nullptr;
        // The counter moves only on a name match, so "Cell[2]" passes two children called "Cell"
        // and takes the third.
        std::size_t matches = 0;
        for (auto it = current->children().begin(); !next && it != current->children().end(); ++it)
            if ((*it)->name == segment.name && matches++ == segment.index)
                next = it->get();
        current = next;
    }
    return current;
}

Component* ObjectPath::FindComponent(const GameObject& object, std::string_view selector)
{
    const Segment segment = ParseSegment(selector);
    std::size_t seen = 0;
    for (const auto& component : object.components())
    {
        if (component->IsDestroyRequested() || TypeNameOf(*component) != segment.name)
            continue;
        if (seen++ == segment.index)
            return component.get();
    }
    return nullptr;
}

// The object must be the root or lie below it, since the climb ends only at the root. The third
// "Cell" under root "Row" has two namesakes before it and gives "Row/Cell[2]".
std::string ObjectPath::PathOf(const GameObject& object, const GameObject& root, const std::string& rootName)
{
    if (&object == &root)
        return rootName;
    const GameObject& parent = *object.parent();
    std::size_t index = 0;
    for (const auto& sibling : parent.children())
    {
        if (sibling.get() == &object)
            break;
        if (sibling->name == object.name)
            ++index;
    }
    return PathOf(parent, root, rootName) + "/" + FormatSegment(object.name, index);
}

std::string ObjectPath::ComponentSpec(const Component& component)
{
    const std::string typeName = TypeNameOf(component);
    std::size_t index = 0;
    for (const auto& other : component.gameObject()->components())
    {
        if (other.get() == &component)
            break;
        if (TypeNameOf(*other) == typeName)
            ++index;
    }
    return FormatSegment(typeName, index);
}

std::string ObjectPath::TypeNameOf(const Component& component)
{
    if (!component.typeName().empty())
        return component.typeName();
    // Components added in code carry no name; the registry knows their type.
    const ComponentType* type = TypeRegistry::Instance().FindComponent(std::type_index(typeid(component)));
    return type ? type->name : std::string();
}

} // namespace rk
