#pragma once
// The SDL_mixer functions the audio device and its clips call, found in the library when a mixer is first
// opened: a run on the unheard driver never loads it, nor the codec libraries it pulls in.

#include "engine/platform/SharedLibrary.h"
#include "engine/platform/SharedTable.h"

#include <SDL_mixer.h>

#include <memory>
#include <string>

#define RK_MIXER_FUNCTIONS(X)                                                                                \
    X(Mix_OpenAudioDevice)                                                                                   \
    X(Mix_Init)                                                                                              \
    X(Mix_QuerySpec)                                                                                         \
    X(Mix_AllocateChannels)                                                                                  \
    X(Mix_HaltChannel)                                                                                       \
    X(Mix_CloseAudio)                                                                                        \
    X(Mix_Quit)                                                                                              \
    X(Mix_Volume)                                                                                            \
    X(Mix_PlayChannel)                                                                                       \
    X(Mix_Playing)                                                                                           \
    X(Mix_QuickLoad_RAW)                                                                                     \
    X(Mix_LoadWAV)                                                                                           \
    X(Mix_FreeChunk)

namespace rk
{

// Pointers to the SDL_mixer functions, each named as the function it points to; made only complete.
class MixerLibrary
{
public:
    // The runtime name of the library.
    struct Names
    {
        std::string mixer;
    };

#define RK_MIXER_POINTER(function) decltype(&::function) function = nullptr;
    RK_MIXER_FUNCTIONS(RK_MIXER_POINTER)
#undef RK_MIXER_POINTER

    // The library of the SDL_mixer headers this build was compiled against.
    static Names BuiltNames();
    // Opens the library and finds every function; null, with `error` naming what is missing, otherwise.
    static std::unique_ptr<MixerLibrary> Load(const Names& names, std::string& error);
    // The process's table, loaded at the first Get.
    static SharedTable<MixerLibrary>& Shared();

private:
    // The opened library (none in the browser build, which links the mixer).
    std::unique_ptr<SharedLibrary> m_Library;
};

} // namespace rk
