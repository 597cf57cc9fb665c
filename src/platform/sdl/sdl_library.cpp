// SDL's shared library, loaded when a window is to be opened.

#include "platform/sdl/sdl_library.h"

#include <optional>

#include <dlfcn.h>

namespace velmora {

namespace {

SdlFunctions functions;

// The outcome of the one attempt: empty for success, else its reason.
std::optional<std::string> loadOutcome;

// The function's address into its slot; false when the library has none.
template <typename Function> bool resolve(void* library, const char* name, Function& slot) {
    slot = reinterpret_cast<Function>(dlsym(library, name));
    return slot != nullptr;
}

// Every function, or the name of the first the library lacks.
std::string resolveAll(void* library) {
#define VELMORA_SDL_RESOLVE(name)                                                                  \
    if (!resolve(library, "SDL_" #name, functions.name)) return "SDL_" #name;
    VELMORA_SDL_FUNCTIONS(VELMORA_SDL_RESOLVE)
    VELMORA_SDL_RESOLVE(GetWindowWMInfo)
#undef VELMORA_SDL_RESOLVE
    return {};
}

// A library that serves stays loaded for the rest of the process: SDL's own
// threads and the libraries it loads in turn may outlive the window.
std::string load() {
    void* library = dlopen(sdlLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        return std::string("no SDL2 library (") + (why ? why : sdlLibraryName) +
               "; the package libsdl2-2.0-0 installs it)";
    }
    const std::string missing = resolveAll(library);
    if (missing.empty()) return {};
    functions = SdlFunctions{};
    dlclose(library);
    return std::string(sdlLibraryName) + " has no " + missing + " (SDL 2.0.12 or later is needed)";
}

} // namespace

bool loadSdlLibrary(std::string& error) {
    if (!loadOutcome) loadOutcome = load();
    error = *loadOutcome;
    return loadOutcome->empty();
}

const SdlFunctions& sdl() {
    return functions;
}

} // namespace velmora
