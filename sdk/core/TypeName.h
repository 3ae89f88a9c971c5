#pragma once
// Full, namespace-qualified names of C++ types, as the singletons name the objects they create.

#include <string>
#include <string_view>

namespace QuorvelSDKSlim
{

// Reads a type's qualified name from the compiler's function signature.
class TypeName
{
public:
    // The qualified name of T, for example "QuorvelSDKSlim::GameManager".
    template <class T>
    static std::string Of()
    {
        return std::string(Extract(__PRETTY_FUNCTION__));
    }

private:
    // The text after "T = " up to the end of that template argument.
    static std::string_view Extract(std::string_view signature)
    {
        const std::string_view marker = "T = ";
        const std::size_t start = signature.find(marker);
        if (start == std::string_view::npos)
            return signature;
        std::string_view rest = signature.substr(start + marker.size());
        return rest.substr(0, rest.find_first_of(";]"));
    }
};

} // namespace QuorvelSDKSlim
