// Mesa's software OpenGL driver keeps allocations for the life of the process and is unloaded when the
// last context closes, which leaves the leak checker with nameless frames. Keeping the driver's
// libraries loaded lets their frames be named, and those frames alone are excused; leaks in our own
// code are still reported.

#include <dlfcn.h>

#include <initializer_list>

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libEGL_mesa.so\n"
           "leak:swrast_dri.so\n"
           "leak:libLLVM\n"
           "leak:libglapi\n";
}

namespace
{

__attribute__((constructor)) void KeepDriverLoaded()
{
    for (const char* library : {"libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                                "libLLVM-15.so.1", "libglapi.so.0"})
    {
        // A library that is missing (another driver in use) simply stays unpinned.
        dlopen(library, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
    }
}

} // namespace
