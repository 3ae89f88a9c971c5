/*
 * Accepts a text as remote values only when it parses as one JSON object; an array or a number is
 * refused by its type name.
 */
#include "services/remoteconfig/RemoteConfigDocument.h"

namespace services
{

RemoteConfigResult RemoteConfigDocument::Parse(std::string_view i_Text)
{
    // The last argument turns exceptions off, so bad text gives a discarded value.
    nlohmann::json document = nlohmann::json::parse(i_Text, nullptr, false);
    if (document.is_discarded())
        return RemoteConfigResult::Failure("the document is not valid JSON");
    if (!document.is_object())
        return RemoteConfigResult::Failure(std::string("the document is ") + document.type_name() +
                                           ", not a JSON object");
    RemoteConfigResult result;
    result.ok = true;
    result.values = std::move(document);
    return result;
}

} // namespace services
