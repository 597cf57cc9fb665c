#pragma once
// The window host's mouse: SDL's button, motion and wheel events become the
// program's pointer events (platform/pointer.h) at the screen pixel under the
// mouse, found through the letterboxed 4:3 picture the window shows, and go
// in their place among the typed keys through the key translation. The left
// button's press counts only on the picture; its motion and release, which
// may stray beyond it, count while the press that began them lasts. Over the
// part of the screen the program names (the chart) the mouse pointer is a
// crosshair.

#include "platform/sdl/key_translation.h"

#include <SDL.h>

#include <optional>

namespace velmora {

// Where the screen's pixels are in the window's drawable area and how large
// that is in window coordinates, which mouse events use.
struct PictureGeometry {
    SDL_Rect picture{}; // drawable pixels
    int drawableWidth = 0;
    int drawableHeight = 0;
    int windowWidth = 0; // window coordinates
    int windowHeight = 0;
};

// The screen pixel under window position (x, y); none off the picture.
std::optional<SDL_Point> screenPixelAt(const PictureGeometry& geometry, int x, int y);

class PointerEvents {
  public:
    PointerEvents() = default;
    ~PointerEvents() = default;
    PointerEvents(const PointerEvents&) = delete;
    PointerEvents& operator=(const PointerEvents&) = delete;

    // An event of the window, which shows the screen in picture (in drawable
    // pixels): a mouse event's pointer events to keys.pointerEvent and the
    // crosshair where it belongs; a key event's Shift state, for the wheel.
    // Other events are no concern of it.
    void handleEvent(const SDL_Event& event, const SDL_Rect& picture, KeyTranslator& keys);
    // The cursors go; before SDL does.
    void close();

  private:
    void showCursorFor(std::optional<SDL_Point> pixel);

    bool buttonDown_ = false; // the left button went down on the picture and is held
    bool shift_ = false;      // a Shift key is down, as of the last key event
    SDL_Cursor* crosshair_ = nullptr;
    bool crosshairShown_ = false;
};

} // namespace velmora
