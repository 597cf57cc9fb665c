// The screen pixel under the mouse, through the letterboxed 4:3 picture: no
// window needed.

#include "platform/sdl/pointer_events.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>

namespace velmora {
namespace {

TEST(PointerEvents, ScreenPixelUnderTheMouse) {
    // The picture as the window host places it: the whole of a 4:3 window,
    // centred between bars in a wide one, and in a window whose drawable
    // area has twice its coordinates (a scaling display).
    const PictureGeometry exact{{0, 0, 960, 720}, 960, 720, 960, 720};
    const PictureGeometry wide{{120, 0, 960, 720}, 1200, 720, 1200, 720};
    const PictureGeometry scaled{{0, 0, 960, 720}, 960, 720, 480, 360};
    struct Case {
        const PictureGeometry& geometry;
        int x;
        int y;
        std::optional<SDL_Point> pixel;
    };
    const Case cases[] = {
        {exact, 0, 0, SDL_Point{0, 0}},
        {exact, 959, 719, SDL_Point{639, 349}},
        {exact, 450, 262, SDL_Point{300, 127}}, // 450.5 * 2 / 3, 262.5 * 350 / 720
        {wide, 120, 0, SDL_Point{0, 0}},
        {wide, 119, 100, std::nullopt},  // the bar left of the picture
        {wide, 1080, 100, std::nullopt}, // and right of it
        {wide, 1079, 719, SDL_Point{639, 349}},
        {scaled, 240, 180, SDL_Point{320, 175}},
        {scaled, 479, 359, SDL_Point{639, 349}},
    };
    for (const Case& c : cases) {
        const std::optional<SDL_Point> got = screenPixelAt(c.geometry, c.x, c.y);
        ASSERT_EQ(got.has_value(), c.pixel.has_value()) << c.x << "," << c.y;
        if (!got) continue;
        EXPECT_EQ(got->x, c.pixel->x) << c.x << "," << c.y;
        EXPECT_EQ(got->y, c.pixel->y) << c.x << "," << c.y;
    }
}

} // namespace
} // namespace velmora
