// The window host's mouse.

#include "platform/sdl/pointer_events.h"

#include "platform/platform_state.h"
#include "platform/pointer.h"
#include "platform/sdl/sdl_library.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace velmora {

namespace {

// Turns of the wheel in one event beyond this are dropped, rather than
// stepping a value a hundred times for one flick of a free-spinning wheel.
constexpr int maxTurnsPerEvent = 8;

// The screen position under window position (x, y), also off the picture.
SDL_Point screenPosition(const PictureGeometry& geometry, int x, int y) {
    const SDL_Rect& p = geometry.picture;
    // The centre of the window's pixel, in drawable pixels (more of them
    // than window coordinates on a display that scales).
    const double dx = (x + 0.5) * geometry.drawableWidth / geometry.windowWidth;
    const double dy = (y + 0.5) * geometry.drawableHeight / geometry.windowHeight;
    return {static_cast<int>(std::floor((dx - p.x) * screenWidth / p.w)),
            static_cast<int>(std::floor((dy - p.y) * screenHeight / p.h))};
}

bool usable(const PictureGeometry& geometry) {
    return geometry.windowWidth > 0 && geometry.windowHeight > 0 && geometry.picture.w > 0 &&
           geometry.picture.h > 0;
}

SDL_Point clampedToScreen(SDL_Point at) {
    return {std::clamp(at.x, 0, screenWidth - 1), std::clamp(at.y, 0, screenHeight - 1)};
}

PictureGeometry geometryOf(Uint32 windowId, const SDL_Rect& picture) {
    PictureGeometry geometry;
    geometry.picture = picture;
    SDL_Window* window = sdl().GetWindowFromID(windowId);
    if (!window) return geometry;
    sdl().GetWindowSize(window, &geometry.windowWidth, &geometry.windowHeight);
    SDL_Renderer* renderer = sdl().GetRenderer(window);
    if (!renderer || sdl().GetRendererOutputSize(renderer, &geometry.drawableWidth,
                                                 &geometry.drawableHeight) != 0) {
        geometry.drawableWidth = geometry.windowWidth;
        geometry.drawableHeight = geometry.windowHeight;
    }
    return geometry;
}

} // namespace

std::optional<SDL_Point> screenPixelAt(const PictureGeometry& geometry, int x, int y) {
    if (!usable(geometry)) return std::nullopt;
    const SDL_Point at = screenPosition(geometry, x, y);
    if (at.x < 0 || at.x >= screenWidth || at.y < 0 || at.y >= screenHeight) return std::nullopt;
    return at;
}

void PointerEvents::handleEvent(const SDL_Event& event, const SDL_Rect& picture,
                                KeyTranslator& keys) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // The state after the key, in the order of the events: SDL's own
        // state may be ahead of the event being handled.
        shift_ = (event.key.keysym.mod & KMOD_SHIFT) != 0;
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const PictureGeometry geometry = geometryOf(event.button.windowID, picture);
        const std::optional<SDL_Point> pixel =
            screenPixelAt(geometry, event.button.x, event.button.y);
        showCursorFor(pixel);
        if (event.button.button != SDL_BUTTON_LEFT || !usable(geometry)) return;
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            if (!pixel) return;
            buttonDown_ = true;
            keys.pointerEvent(PointerKind::press, pixel->x, pixel->y, shift_);
        } else if (buttonDown_) {
            buttonDown_ = false;
            const SDL_Point at =
                clampedToScreen(screenPosition(geometry, event.button.x, event.button.y));
            keys.pointerEvent(PointerKind::release, at.x, at.y, shift_);
        }
        return;
    }
    case SDL_MOUSEMOTION: {
        const PictureGeometry geometry = geometryOf(event.motion.windowID, picture);
        showCursorFor(screenPixelAt(geometry, event.motion.x, event.motion.y));
        if (!buttonDown_ || !usable(geometry)) return;
        const SDL_Point at =
            clampedToScreen(screenPosition(geometry, event.motion.x, event.motion.y));
        // A release the window never saw (the button let go elsewhere) ends
        // the drag at the first motion without the button.
        const bool held = (event.motion.state & SDL_BUTTON_LMASK) != 0;
        if (!held) buttonDown_ = false;
        keys.pointerEvent(held ? PointerKind::motion : PointerKind::release, at.x, at.y, shift_);
        return;
    }
    case SDL_MOUSEWHEEL: {
        int turns = event.wheel.y;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) turns = -turns;
        const std::optional<SDL_Point> pixel = screenPixelAt(
            geometryOf(event.wheel.windowID, picture), event.wheel.mouseX, event.wheel.mouseY);
        if (!pixel || turns == 0) return;
        const PointerKind kind = turns > 0 ? PointerKind::wheelUp : PointerKind::wheelDown;
        for (int i = 0; i < std::min(std::abs(turns), maxTurnsPerEvent); ++i)
            keys.pointerEvent(kind, pixel->x, pixel->y, shift_);
        return;
    }
    default:
        return;
    }
}

// SDL's cursor is the window's; it is switched as the mouse crosses the
// chart's edge.
void PointerEvents::showCursorFor(std::optional<SDL_Point> pixel) {
    const bool wanted = pixel && pointerCrosshairAt(pixel->x, pixel->y);
    if (wanted == crosshairShown_) return;
    if (wanted && !crosshair_) crosshair_ = sdl().CreateSystemCursor(SDL_SYSTEM_CURSOR_CROSSHAIR);
    if (wanted && !crosshair_) return;
    sdl().SetCursor(wanted ? crosshair_ : sdl().GetDefaultCursor());
    crosshairShown_ = wanted;
}

void PointerEvents::close() {
    if (crosshair_) sdl().FreeCursor(crosshair_);
    crosshair_ = nullptr;
    crosshairShown_ = false;
}

} // namespace velmora
