#pragma once
// SDL's functions as the window host calls them: resolved from SDL's shared
// library when a window is to be opened, not linked to the program. A
// headless run, --version and --help so load none of SDL's libraries (some
// 45 with what SDL needs), and the start of every process is the shorter by
// the time the dynamic linker spends on them. SDL's headers give the types,
// constants and the functions' signatures; every call goes through sdl().

#include <SDL.h>

#include <string>

// SDL_syswm.h, which brings in the window systems' own headers, is included
// only where the window system is asked (renderer_choice.cpp).
struct SDL_SysWMinfo;

namespace velmora {

// The library's name as its package installs it (Debian: libsdl2-2.0-0).
inline constexpr const char* sdlLibraryName = "libSDL2-2.0.so.0";

// Every SDL function the window host and its mouse events call, by its name
// without the SDL_ prefix.
#define VELMORA_SDL_FUNCTIONS(F)                                                                   \
    F(CloseAudioDevice)                                                                            \
    F(CreateRenderer)                                                                              \
    F(CreateSystemCursor)                                                                          \
    F(CreateTexture)                                                                               \
    F(CreateWindow)                                                                                \
    F(DestroyRenderer)                                                                             \
    F(DestroyTexture)                                                                              \
    F(DestroyWindow)                                                                               \
    F(EventState)                                                                                  \
    F(FreeCursor)                                                                                  \
    F(GetCurrentVideoDriver)                                                                       \
    F(GetDefaultCursor)                                                                            \
    F(GetDisplayUsableBounds)                                                                      \
    F(GetError)                                                                                    \
    F(GetQueuedAudioSize)                                                                          \
    F(GetRenderer)                                                                                 \
    F(GetRendererInfo)                                                                             \
    F(GetRendererOutputSize)                                                                       \
    F(GetWindowFromID)                                                                             \
    F(GetWindowSize)                                                                               \
    F(Init)                                                                                        \
    F(InitSubSystem)                                                                               \
    F(OpenAudioDevice)                                                                             \
    F(PauseAudioDevice)                                                                            \
    F(PollEvent)                                                                                   \
    F(QueueAudio)                                                                                  \
    F(Quit)                                                                                        \
    F(RenderClear)                                                                                 \
    F(RenderCopy)                                                                                  \
    F(RenderPresent)                                                                               \
    F(SetCursor)                                                                                   \
    F(SetHint)                                                                                     \
    F(SetRenderDrawColor)                                                                          \
    F(SetRenderTarget)                                                                             \
    F(SetTextureScaleMode)                                                                         \
    F(SetWindowMinimumSize)                                                                        \
    F(SetWindowTitle)                                                                              \
    F(StartTextInput)                                                                              \
    F(UpdateTexture)                                                                               \
    F(WaitEventTimeout)

struct SdlFunctions {
// The argument is the member's name, which takes no parentheses.
// NOLINTNEXTLINE(bugprone-macro-parentheses)
#define VELMORA_SDL_MEMBER(name) decltype(&SDL_##name) name = nullptr;
    VELMORA_SDL_FUNCTIONS(VELMORA_SDL_MEMBER)
#undef VELMORA_SDL_MEMBER
    SDL_bool (*GetWindowWMInfo)(SDL_Window* window, SDL_SysWMinfo* info) = nullptr;
};

// Loads the library and resolves every function, once; later calls answer
// as the first did. False, with a one-line reason in error (the library
// missing, or a function it lacks, as in one older than SDL 2.0.12), when it
// cannot be used.
bool loadSdlLibrary(std::string& error);

// The functions, every one set once loadSdlLibrary has returned true.
const SdlFunctions& sdl();

} // namespace velmora
