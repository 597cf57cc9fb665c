// The renderer chosen from what the X display tells, without a context.

#include "platform/sdl/renderer_choice.h"

#include "platform/sdl/sdl_library.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#include <SDL_syswm.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace velmora {

static_assert(
    std::is_same_v<decltype(SdlFunctions::GetWindowWMInfo), decltype(&SDL_GetWindowWMInfo)>);

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Mesa told to draw on the processor whatever the machine has.
bool softwareOpenGlAsked() {
    const std::string value = environment("LIBGL_ALWAYS_SOFTWARE");
    return !value.empty() && value != "0" && value != "false";
}

// A display of this machine (":0", "unix:0"); a display over the network
// (ssh -X) has no graphics card of ours behind its OpenGL.
bool localDisplay() {
    const std::string display = environment("DISPLAY");
    return !display.empty() && (display.front() == ':' || display.rfind("unix:", 0) == 0);
}

// A graphics device this process may draw with: a render node or card of
// /dev/dri that opens for reading and writing.
bool usableGraphicsDevice() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) != 0 && name.rfind("card", 0) != 0) continue;
        const int fd = ::open(entry.path().c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) continue;
        ::close(fd);
        return true;
    }
    return false;
}

// The display's connection, or null when SDL does not tell it.
Display* xDisplay(SDL_Window* window) {
    SDL_SysWMinfo info{};
    SDL_VERSION(&info.version);
    if (!sdl().GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    return info.info.x11.display;
}

// Whether the X server offers the extension. SDL has loaded Xlib for its own
// use; the function is looked up there rather than linking the program to it.
bool xExtension(Display* display, const char* name) {
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!xlib) return false;
    using QueryExtension = decltype(&XQueryExtension);
    const auto query = reinterpret_cast<QueryExtension>(dlsym(xlib, "XQueryExtension"));
    int opcode = 0;
    int event = 0;
    int error = 0;
    const bool offered = query && query(display, name, &opcode, &event, &error) != 0;
    dlclose(xlib); // only the reference taken here: SDL's own stays
    return offered;
}

// OpenGL on this X display drawn by a graphics card: NVIDIA's driver (its own
// GLX extension), or a server that hands out direct rendering (DRI3 or DRI2)
// to a client that can open a graphics device. Anything else — Xvfb, a
// server without direct rendering, a device this user may not open — leaves
// Mesa drawing on the processor.
bool cardDrawsOpenGl(SDL_Window* window) {
    if (softwareOpenGlAsked() || !localDisplay()) return false;
    Display* display = xDisplay(window);
    if (!display) return true; // nothing known: SDL's own choice, as before
    if (xExtension(display, "NV-GLX")) return true;
    return (xExtension(display, "DRI3") || xExtension(display, "DRI2")) && usableGraphicsDevice();
}

} // namespace

// On X without a card to draw OpenGL, the software renderer; elsewhere
// (Wayland, the console, a card), SDL's own choice. A renderer named in
// SDL_RENDER_DRIVER is taken as asked; the software renderer so named on X
// draws straight into X's image too.
RendererChoice chooseRenderer(SDL_Window* window) {
    const char* driver = sdl().GetCurrentVideoDriver();
    if (!driver || std::string_view(driver) != "x11") return RendererChoice::sdlDefault;
    if (std::getenv("SDL_RENDER_DRIVER") != nullptr)
        return environment("SDL_RENDER_DRIVER") == "software" ? RendererChoice::software
                                                              : RendererChoice::sdlDefault;
    return cardDrawsOpenGl(window) ? RendererChoice::sdlDefault : RendererChoice::software;
}

} // namespace velmora
