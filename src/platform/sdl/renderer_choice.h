#pragma once
// Which of SDL's renderers the window takes, chosen before any is made.
//
// SDL's first choice is OpenGL, and on a graphics card that is the best. But
// where no card draws it (a virtual display such as Xvfb, a machine without a
// graphics driver), Mesa draws OpenGL on the processor: llvmpipe, with its
// compiler library and a pool of worker threads, some 70 MiB and 30 threads
// for a window that shows a 640x350 picture. SDL's software renderer draws
// the same frame for a fraction of the time and memory. Making an OpenGL
// renderer only to ask it who draws would load all of that for nothing, so
// the choice is made from what the display tells without a context.

#include <SDL.h>

namespace velmora {

enum class RendererChoice {
    sdlDefault, // SDL's own first choice (or the one SDL_RENDER_DRIVER names)
    software,   // SDL's software renderer, drawing straight into X's image
};

// The renderer for a window on the current video driver.
RendererChoice chooseRenderer(SDL_Window* window);

} // namespace velmora
