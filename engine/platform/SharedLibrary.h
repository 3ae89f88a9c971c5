#pragma once
// A shared library opened while the game runs, and the functions found in it by name.

#include <string>
#include <vector>

namespace rk
{

// One opened library; closed when destroyed. Lookups that fail are remembered, so a caller resolving a
// whole table checks once at the end and gets every missing name in one message.
class SharedLibrary
{
public:
    // Opens `soname` (a file name such as "libcurl.so.4", found as the dynamic loader finds libraries).
    explicit SharedLibrary(std::string soname);
    ~SharedLibrary();
    SharedLibrary(SharedLibrary&& other) noexcept;
    SharedLibrary& operator=(SharedLibrary&& other) noexcept;
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // The name it was opened by.
    const std::string& Soname() const { return m_Soname; }
    bool IsOpen() const { return m_Handle != nullptr; }
    // Open, and every symbol asked for was found.
    bool IsComplete() const { return IsOpen() && m_Missing.empty(); }
    // Why the library is not complete: it could not be opened, or the symbols it lacks; "" when complete.
    std::string Error() const;

    // The address of `symbol`, or null (remembered as missing) when the library lacks it or is not open.
    void* FindSymbol(const char* symbol);
    // Points `function` at `symbol` (null when missing).
    template <class Function>
    void Find(Function*& function, const char* symbol)
    {
        function = reinterpret_cast<Function*>(FindSymbol(symbol));
    }

private:
    // The runtime name.
    std::string m_Soname;
    // The platform's handle; null when the library could not be opened.
    void* m_Handle = nullptr;
    // The loader's reason when the open failed.
    std::string m_OpenError;
    // Symbols asked for and not found.
    std::vector<std::string> m_Missing;
};

} // namespace rk
