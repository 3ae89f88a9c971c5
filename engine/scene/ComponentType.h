#pragma once
// What the registry knows about one component type: its name, order, factory and field table.

#include "engine/scene/FieldReadContext.h"
#include "engine/scene/FieldWriteContext.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace rk
{

class Component;
class RefFinder;

// A registered component type.
struct ComponentType
{
    // Name used in files ("MeshRenderer").
    std::string name;
    // The C++ type.
    std::type_index type;
    // T::ExecutionOrder.
    int executionOrder = 0;
    // Makes a default-constructed instance.
    std::function<std::unique_ptr<Component>()> create;
    // Reads the fields of a component entry (its "type" and "enabled" keys are the loader's).
    std::function<void(const nlohmann::json&, Component&, FieldReadContext&)> read;
    // Writes the fields of an instance into `out`.
    std::function<void(const Component&, nlohmann::json& out, FieldWriteContext&)> write;
    // Finds the controls by name after references resolve (T::SetRefs); empty when T declares none.
    std::function<void(Component&, RefFinder&)> setRefs;
};

} // namespace rk
