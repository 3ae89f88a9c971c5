/*
 * Fills a table of mixer function pointers, from the linked functions under Emscripten and by name
 * from a runtime library elsewhere. Both branches expand RK_MIXER_FUNCTIONS, so a function added
 * to that list gets its pointer and its lookup together. Shared hands out one process-wide table
 * built from BuiltNames.
 */
#include "engine/audio/MixerLibrary.h"

namespace rk
{

#ifdef __EMSCRIPTEN__
// The page links the mixer into its module: the table points at the linked functions.
MixerLibrary::Names MixerLibrary::BuiltNames()
{
    return {"linked"};
}

std::unique_ptr<MixerLibrary> MixerLibrary::Load(const Names&, std::string& error)
{
    auto table = std::make_unique<MixerLibrary>();
#define RK_MIXER_LINK(function) table->function = &::function;
    RK_MIXER_FUNCTIONS(RK_MIXER_LINK)
#undef RK_MIXER_LINK
    error.clear();
    return table;
}
#else
MixerLibrary::Names MixerLibrary::BuiltNames()
{
    return {RK_SONAME_SDL2_MIXER};
}

std::unique_ptr<MixerLibrary> MixerLibrary::Load(const Names& names, std::string& error)
{
    auto table = std::make_unique<MixerLibrary>();
    table->m_Library = std::make_unique<SharedLibrary>(names.mixer);
    SharedLibrary& library = *table->m_Library;
#define RK_MIXER_FIND(function) library.Find(table->function, #function);
    RK_MIXER_FUNCTIONS(RK_MIXER_FIND)
#undef RK_MIXER_FIND
    error = library.Error();
    // Checked once, after all lookups; on failure the table is released along with the library it
    // owns.
    if (!error.empty())
        return nullptr;
    return table;
}
#endif

SharedTable<MixerLibrary>& MixerLibrary::Shared()
{
    // Never destroyed: see SharedTable.
    static auto* const shared = new SharedTable<MixerLibrary>(BuiltNames());
    return *shared;
}

} // namespace rk
