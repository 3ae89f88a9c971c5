#pragma once
// A reference token read from a field, waiting for the objects of its document to exist.

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace rk
{

class Object;

// A reference read from a field and not yet resolved.
struct PendingReference
{
    // The token as written ("@Path/To/Object:Type", or an internal clone token).
    nlohmann::json token;
    // JSON pointer of the field, for errors.
    std::string jsonPath;
    // Stores the resolved target; false when the target has the wrong type.
    std::function<bool(Object*)> assign;
    // What the field accepts, for errors ("GameObject", "Transform", ...).
    std::string expectedType;
};

} // namespace rk
