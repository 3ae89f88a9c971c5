#pragma once
// Why an ads-config file cannot be used: one message naming the file and the field.

#include <stdexcept>
#include <string>

namespace services
{

// Thrown by AdNetworkConfig when a file does not parse or holds impossible values.
class AdNetworkConfigError : public std::runtime_error
{
public:
    // "<file>: <field>: <problem>"; the field is empty when the document itself is at fault.
    AdNetworkConfigError(const std::string& i_File, const std::string& i_Field, const std::string& i_Problem)
        : std::runtime_error(i_File + ": " + (i_Field.empty() ? std::string() : i_Field + ": ") + i_Problem)
    {
    }
};

} // namespace services
