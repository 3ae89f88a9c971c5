#pragma once
// Reading a remote-values document: its text must be one JSON object.

#include "services/remoteconfig/RemoteConfigResult.h"

#include <string_view>

namespace services
{

// Turns the text of a document into remote values.
class RemoteConfigDocument
{
public:
    // The object the text holds; a failure when it is not valid JSON or not an object.
    static RemoteConfigResult Parse(std::string_view i_Text);
};

} // namespace services
