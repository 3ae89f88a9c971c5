/*
 * Opens a library through SDL in the constructor, resolves symbols on request and releases the
 * handle on destruction. Failed lookups collect in a list that Error turns into one message, so it
 * is worth reading after the last lookup.
 */
#include "engine/platform/SharedLibrary.h"

#include <SDL_loadso.h>

#include <utility>

namespace rk
{

SharedLibrary::SharedLibrary(std::string soname) : m_Soname(std::move(soname))
{
    m_Handle = SDL_LoadObject(m_Soname.c_str());
    // Copied at once, because a later SDL call may overwrite the error text.
    if (!m_Handle)
        m_OpenError = SDL_GetError();
}

SharedLibrary::~SharedLibrary()
{
    if (m_Handle)
        SDL_UnloadObject(m_Handle);
}

// Nulling the source handle leaves exactly one object to unload the library.
SharedLibrary::SharedLibrary(SharedLibrary&& other) noexcept
    : m_Soname(std::move(other.m_Soname)), m_Handle(std::exchange(other.m_Handle, nullptr)),
      m_OpenError(std::move(other.m_OpenError)), m_Missing(std::move(other.m_Missing))
{
}

SharedLibrary& SharedLibrary::operator=(SharedLibrary&& other) noexcept
{
    if (this != &other)
    {
        // Addresses found through the old handle must not be used after this.
        if (m_Handle)
            SDL_UnloadObject(m_Handle);
        m_Soname = std::move(other.m_Soname);
        m_Handle = std::exchange(other.m_Handle, nullptr);
        m_OpenError = std::move(other.m_OpenError);
        m_Missing = std::move(other.m_Missing);
    }
    return *this;
}

std::string SharedLibrary::Error() const
{
    if (!IsOpen())
        return "cannot open " + m_Soname + " (" + m_OpenError + ")";
    if (m_Missing.empty())
        return {};
    std::string error = m_Soname + " lacks";
    // Comparing addresses picks out the first entry, giving "libx.so lacks a, b".
    for (const std::string& symbol : m_Missing)
        error += (&symbol == &m_Missing.front() ? " " : ", ") + symbol;
    return error;
}

void* SharedLibrary::FindSymbol(const char* symbol)
{
    void* address = m_Handle ? SDL_LoadFunction(m_Handle, symbol) : nullptr;
    // A library that did not open lacks everything; saying so once is enough.
    if (!address && m_Handle)
        m_Missing.emplace_back(symbol);
    return address;
}

} // namespace rk
